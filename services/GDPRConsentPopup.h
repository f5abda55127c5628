#pragma once
// The consent popup: Accept and Not accept switch its two views and bring up OK. Only OK after
// Accept is consent; OK after Not accept, the close button and the back key are none.
#include "popups/system/DialogPopup.h"

class PrivacyPolicyManager;

class GDPRConsentPopup : public DialogPopup {
public:
    // Set in the template.
    engine::Ref<engine::UIButton> privacyPolicyButton;
    engine::Ref<engine::GameObject> acceptedView;
    engine::Ref<engine::GameObject> notAcceptedView;
    engine::Ref<engine::UIButton> acceptButton;
    engine::Ref<engine::UIButton> notAcceptButton;

    PopupType GetPopupType() const override { return PopupType::GDPRConsent; }
    // The manager the privacy-policy button asks; set before the popup shows.
    void Setup(PrivacyPolicyManager* manager);
    // Every showing starts with no choice made.
    void Show() override;
    // The player's last choice on this showing was Accept.
    bool Accepted() const { return accepted_; }
    // Answered OK after choosing Accept.
    bool IsConsent() const { return accepted_ && DialogResult() == Result::Ok; }

    // Registers the popup's template under its kind's name.
    static void RegisterTemplate();

protected:
    void OnStarted() override;

private:
    void ShowAccepted(bool accepted);

    engine::Ref<PrivacyPolicyManager> privacyPolicyManager;
    bool accepted_ = false;
};
