/*
 * Listens to the score popup's XP event from Start to OnDestroy and answers it by firing the
 * animator's trigger; the amount in the event plays no part.
 */
#include "screens/hud/XpProgressBarAnimation.h"

#include "platform/anim/Animator.h"
#include "screens/score/ScoreLeftXpPopup.h"

void XpProgressBarAnimation::Start() {
    animator_ = GetComponent<engine::Animator>();
    trigger_ = ScoreLeftXpPopup::ScoreXpAnimationTrigger.Subscribe(
        [this](const ScoreXpAnimationTriggerParams& p) { ScoreXpAnimTrigger(p); });
}

void XpProgressBarAnimation::OnDestroy() { trigger_.Reset(); }

void XpProgressBarAnimation::ScoreXpAnimTrigger(const ScoreXpAnimationTriggerParams&) {
    if (auto* anim = animator_.Get()) anim->SetTrigger(AddXpTrigger);
}
