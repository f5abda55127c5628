/*
 * Hands a start and an end number to the label on the same object, then fires the animator trigger
 * and plays the counter sound. A missing label or animator only skips its own step.
 */
#include "screens/hud/PercentOfScoreLabelAnimator.h"

#include "game_core/audio/AudioManager.h"
#include "platform/anim/Animator.h"
#include "screens/hud/PercentOfScoreLabel.h"

void PercentOfScoreLabelAnimator::Start() { Take(); }

void PercentOfScoreLabelAnimator::Take() {
    anim_ = GetComponent<engine::Animator>();
    percent_ = GetComponent<PercentOfScoreLabel>();
}

void PercentOfScoreLabelAnimator::Play(int from, int to) {
    if (!percent_.Get()) Take();  // a count asked for before our first frame
    // The range goes in before the trigger, so the count finds its new numbers.
    if (auto* label = percent_.Get()) {
        label->SetStartScore(from);
        label->SetEndScore(to);
    }
    if (auto* anim = anim_.Get()) anim->SetTrigger(IncrementTrigger);
    AudioManager::PlaySound("Gold_Bars_Counter_Change", 1.0f);
}
