#pragma once
// The consent popup: Accept and Not accept only switch its two views; closing it, by OK or by
// its close button, is what the gate records as consent.
#include "popups/DialogPopup.h"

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

    // Registers the popup's template under its kind's name.
    static void RegisterTemplate();

protected:
    void OnStarted() override;

private:
    void ShowAccepted(bool accepted);

    engine::Ref<PrivacyPolicyManager> privacyPolicyManager;
};
