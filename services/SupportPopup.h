#pragma once
// The support popup: its button prepares the support mail; when the player comes back from the
// mail application, it closes a second later and thanks them.
#include "popups/AnimatorPopup.h"

class SupportPopup : public AnimatorPopup {
public:
    engine::Ref<engine::UIButton> EmailUsButton;

    PopupType GetPopupType() const override { return PopupType::Support; }
    void OnClickEmailButton();
    void OnApplicationFocus(bool focused) override;

    static void RegisterTemplate();

protected:
    void OnCreated() override;

private:
    engine::Routine HideWithDelay();
    bool focus = false;
    bool previousFocus = false;
    bool clickEmailButton = false;
};
