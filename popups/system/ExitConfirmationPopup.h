#pragma once
// Asked by the back key when no popup is open: tells how many coins will have regenerated and
// when, and quits the application on Yes once it has hidden.
#include <ctime>
#include <string>

#include "popups/AnimatorPopup.h"

#include "platform/ui/UILabel.h"

class ExitConfirmationPopup : public AnimatorPopup {
public:
    static constexpr const char* YOU_WILL_HAVE_COIN = "YOU WILL HAVE {0} COIN";
    static constexpr const char* YOU_WILL_HAVE_COINS = "YOU WILL HAVE {0} COINS";

    engine::Ref<engine::UIButton> YesButton;
    engine::Ref<engine::UILabel> Message1;
    engine::Ref<engine::UILabel> Message2;

    PopupType GetPopupType() const override { return PopupType::ExitConfirmation; }
    void Show() override;
    void OnClickYesButton();

    // "AT hh:mm:ss AM" on the twelve-hour clock.
    static std::string AtText(const std::tm& time);
    // The same for a moment given as seconds since 1970, in the device's local time.
    static std::string LocalAtText(long long unixSeconds);

protected:
    void OnCreated() override;

private:
    void InitializeMessages();
    void OnAppQuit(IPopup* sender, PopupType type);
    engine::Subscription quitOnHided_;
};
