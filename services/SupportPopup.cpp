/*
 * Lets the player write to support and thanks them on their return. The button sets
 * clickEmailButton and starts the mail; OnApplicationFocus waits for the focus to come back and
 * then starts HideWithDelay, which swaps this popup for the confirmation.
 */
#include "services/SupportPopup.h"

#include "framework/SceneObjectUtility.h"
#include "game_core/PopupTypeExtensions.h"
#include "platform/engine/Templates.h"
#include "popups/PopupLayout.h"
#include "popups/PopupsManager.h"
#include "services/EMail.h"
#include "services/analytics/UserStatisticProvider.h"

using namespace engine;

void SupportPopup::OnCreated() {
    AnimatorPopup::OnCreated();
    clickEmailButton = false;
    if (auto* button = EmailUsButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickEmailButton(); });
}

void SupportPopup::OnClickEmailButton() {
    // Set before the mail is started, so a focus change that follows at once already finds it.
    clickEmailButton = true;
    EMail::SendSupport(UserStatisticProvider::GetUserStatistic(), UserStatisticProvider::GetSmallUserStatistic());
}

void SupportPopup::OnApplicationFocus(bool focused) {
    previousFocus = focus;
    focus = focused;
    // Only a change from unfocused to focused after a click counts. Click, false, true closes the
    // popup; a repeated true, or a return without a click, does nothing.
    if (!previousFocus && focus && clickEmailButton) {
        // Cleared first, so that one click leads to one closing however often the focus changes
        // during the delay.
        clickEmailButton = false;
        StartRoutine(HideWithDelay());
    }
}

engine::Routine SupportPopup::HideWithDelay() {
    co_await engine::WaitForSeconds(1);
    Hide();
    // The popup has hidden by now; if the confirmation can't be spawned, it just closes without
    // thanks.
    if (auto* popups = PopupsManager::Instance())
        if (IPopup* thanks = popups->Spawn(PopupType::ActionConfirmation)) popups->ShowOnTop(thanks, false);
}

void SupportPopup::RegisterTemplate() {
    Templates::Register(PopupTypeExtensions::AsString(PopupType::Support), [](GameObject& root) {
        const Color ink{0.36f, 0.2f, 0.08f, 1}, header{0.78f, 0.33f, 0.05f, 1};
        auto* popup = root.AddComponent<SupportPopup>();
        const Vector2 size{460, 440};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "SUPPORT", {-200, 130, 400, 60}, 40, header, true);
        PopupLayout::Text(content, "Message", "Something wrong?\nWrite to us, we read every mail.", {-190, 10, 380, 110}, 26, ink);
        popup->EmailUsButton = PopupLayout::Button(content, "EmailUsButton", "E-MAIL US", {-120, -150, 240, 80});
        PopupLayout::CloseButton(content, *popup, size);
    });
}
