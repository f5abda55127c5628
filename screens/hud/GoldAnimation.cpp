/*
 * Turns clicks and added gold into animator triggers; the animator is looked up in Start, and
 * without one both reactions do nothing.
 */
#include "screens/hud/GoldAnimation.h"

#include "platform/anim/Animator.h"

void GoldAnimation::Start() {
    anim_ = GetComponent<engine::Animator>();
    if (auto* button = UiButton.Get()) button->onClick.Set([this] { Clicked(); });
}

void GoldAnimation::Clicked() {
    if (auto* anim = anim_.Get()) anim->SetTrigger(ClickTrigger);
}

void GoldAnimation::OnAddedGolds(int) {
    if (auto* anim = anim_.Get()) anim->SetTrigger(AddingGoldBarTrigger);
}
