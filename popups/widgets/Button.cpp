/*
 * Looks up the animator and toolkit button once and routes the toolkit's click into the virtual
 * Click, so a subclass's override runs. A missing animator, button or sound name is skipped.
 */
#include "popups/widgets/Button.h"

#include "framework/Utiltity/AnimatorUtility.h"
#include "game_core/audio/AudioManager.h"
#include "platform/engine/GameObject.h"

namespace Tollgrove::UI::Buttons {

Button::Button() : ClickAnimation("Click") {}

void Button::OnCreated() {
    if (wasCreated) return;
    anim = GetComponent<engine::Animator>();
    engine::UIButton* found = GetComponent<engine::UIButton>();
    // The toolkit button may sit on a child instead of on this object.
    if (!found) found = GetComponentInChildren<engine::UIButton>(true);
    button = found;
    if (found) found->onClick.Set([this] { Click(); });
    wasCreated = true;
}

void Button::Click() {
    if (auto* a = anim.Get()) a->SetTrigger(ClickAnimation);
    if (!Sound.empty()) AudioManager::PlaySound(Sound, 1.0f);
}

void Button::PlayIdle() {
    auto* a = anim.Get();
    if (a && !Utiltity::AnimatorUtility::IsPlaying(a, IDLE_TRIGGER)) a->SetTrigger(IDLE_TRIGGER);
}

}  // namespace Tollgrove::UI::Buttons
