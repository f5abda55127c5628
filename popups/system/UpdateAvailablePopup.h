#pragma once
// Offers the store page of a newer version. The popup stays open after the update button; its
// close button (or the back key) closes it.
#include "popups/AnimatorPopup.h"

class UpdateAvailablePopup : public AnimatorPopup {
public:
    // Set in the template.
    engine::Ref<engine::UIButton> updateButton;

    PopupType GetPopupType() const override { return PopupType::UpdateAvailable; }
    void UpdateButton_Click();

protected:
    void Start() override;
};
