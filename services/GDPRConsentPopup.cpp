/*
 * Runs the consent dialog: a template lambda builds the widgets and stores them in the popup's
 * references, OnStarted attaches the button handlers, and Show clears the choice before the dialog
 * appears. A click on either choice goes through ShowAccepted, which records it, reveals OK and
 * swaps the two answer texts. The player may switch sides until the popup starts hiding; IsConsent
 * then combines the last choice with the dialog's result.
 */
#include "services/GDPRConsentPopup.h"

#include "framework/SceneObjectUtility.h"
#include "game_core/PopupTypeExtensions.h"
#include "platform/engine/Templates.h"
#include "platform/ui/UILabel.h"
#include "popups/PopupLayout.h"
#include "services/PrivacyPolicyManager.h"

using namespace engine;

void GDPRConsentPopup::Setup(PrivacyPolicyManager* manager) { privacyPolicyManager = manager; }

void GDPRConsentPopup::OnStarted() {
    DialogPopup::OnStarted();
    if (auto* button = privacyPolicyButton.Get())
        SceneObjectUtility::SetEventDelegate(button, [this] {
            // The manager is looked up at click time, so without Setup, or once the reference no
            // longer resolves, the button does nothing.
            if (auto* manager = privacyPolicyManager.Get()) manager->OpenPrivacyPolicy();
        });
    if (auto* button = acceptButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { ShowAccepted(true); });
    if (auto* button = notAcceptButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { ShowAccepted(false); });
}

void GDPRConsentPopup::Show() {
    // The reset comes before the base Show so a choice from an earlier showing can't count as
    // consent, and OK stays hidden until a new choice is made.
    accepted_ = false;
    if (auto* view = acceptedView.Get()) view->SetActive(false);
    if (auto* view = notAcceptedView.Get()) view->SetActive(false);
    if (auto* button = okButton.Get()) button->gameObject()->SetActive(false);
    DialogPopup::Show();
}

void GDPRConsentPopup::ShowAccepted(bool accepted) {
    // A click during the hide would otherwise change accepted_ after the player has answered, and
    // with it what IsConsent reports.
    if (IsHiding()) return;
    accepted_ = accepted;
    if (auto* button = okButton.Get()) button->gameObject()->SetActive(true);
    if (auto* view = acceptedView.Get()) view->SetActive(accepted);
    if (auto* view = notAcceptedView.Get()) view->SetActive(!accepted);
}

void GDPRConsentPopup::RegisterTemplate() {
    Templates::Register(PopupTypeExtensions::AsString(PopupType::GDPRConsent), [](GameObject& root) {
        const Color ink{0.36f, 0.2f, 0.08f, 1}, header{0.78f, 0.33f, 0.05f, 1};
        auto* popup = root.AddComponent<GDPRConsentPopup>();
        const Vector2 size{480, 620};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "YOUR DATA", {-210, 220, 420, 60}, 38, header, true);
        PopupLayout::Text(content, "Message", "We use your data to run the game,\nmeasure it and show you ads.",
                          {-210, 100, 420, 100}, 26, ink);
        popup->privacyPolicyButton = PopupLayout::Button(content, "PrivacyPolicyButton", "PRIVACY POLICY", {-150, 10, 300, 70});
        popup->acceptButton = PopupLayout::Button(content, "AcceptButton", "ACCEPT", {-210, -90, 200, 70});
        popup->notAcceptButton = PopupLayout::Button(content, "NotAcceptButton", "NOT ACCEPT", {10, -90, 200, 70}, true);
        // Both answer texts use the same rectangle, so they would overlap if shown together; both
        // start inactive.
        auto* accepted = PopupLayout::Text(content, "AcceptedView", "Thank you!", {-210, -170, 420, 50}, 26, ink);
        auto* notAccepted = PopupLayout::Text(content, "NotAcceptedView", "You can change your mind in the settings.",
                                              {-210, -170, 420, 50}, 22, ink);
        popup->acceptedView = accepted->gameObject();
        popup->notAcceptedView = notAccepted->gameObject();
        accepted->gameObject()->SetActive(false);
        notAccepted->gameObject()->SetActive(false);
        popup->okButton = PopupLayout::Button(content, "OkButton", "OK", {-100, -270, 200, 70});
        PopupLayout::CloseButton(content, *popup, size);
    });
}
