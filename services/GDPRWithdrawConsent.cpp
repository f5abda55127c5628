/*
 * Registers the template of the dialog that confirms withdrawing consent. The WITHDRAW button
 * fills the okButton slot, so agreeing is reported as the dialog's ordinary OK, and the type
 * itself adds no handlers or state.
 */
#include "services/GDPRWithdrawConsent.h"

#include "game_core/PopupTypeExtensions.h"
#include "platform/engine/Templates.h"
#include "popups/PopupLayout.h"

using namespace engine;

void GDPRWithdrawConsent::RegisterTemplate() {
    Templates::Register(PopupTypeExtensions::AsString(PopupType::GDPRWithdrawConsent), [](GameObject& root) {
        auto* popup = root.AddComponent<GDPRWithdrawConsent>();
        const Vector2 size{460, 420};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "WITHDRAW CONSENT?", {-200, 120, 400, 60}, 34, {0.78f, 0.33f, 0.05f, 1}, true);
        PopupLayout::Text(content, "Message", "The game will close and ask you again\nat its next start.",
                          {-190, 10, 380, 100}, 24, {0.36f, 0.2f, 0.08f, 1});
        popup->okButton = PopupLayout::Button(content, "OkButton", "WITHDRAW", {-100, -150, 200, 80}, true);
        PopupLayout::CloseButton(content, *popup, size);
    });
}
