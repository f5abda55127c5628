/*
 * Swaps the popup's generic show or hide state for one that matches the number of reward rows.
 */
#include "popups/AnimationAdjustWidth.h"

#include "platform/anim/Animator.h"
#include "popups/AnimatorPopup.h"

AnimationAdjustWidth::AnimationAdjustWidth(AnimatorPopup* popup) : popupHandle(popup), popup(popup) {}

void AnimationAdjustWidth::ShowAfter() {
    if (popupHandle) Apply(animations, popup->ShowAnimation);
}

void AnimationAdjustWidth::HideAfter() {
    if (popupHandle) Apply(animationsHide, popup->HideAnimation);
}

void AnimationAdjustWidth::Apply(const std::map<int, std::string>& states, std::string& popupState) {
    auto it = states.find(GetRewards());
    if (it == states.end()) return;
    auto* animator = popup->Animator();
    // A state the animator lacks is skipped, which leaves the popup's state name as it was.
    if (!animator || !animator->HasState(0, engine::Animator::StringToHash(it->second))) return;
    animator->Play(it->second, 0, 0);
    // Hide() compares against this name, so it must follow what is really playing.
    popupState = it->second;
}
