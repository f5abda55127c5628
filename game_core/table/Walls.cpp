/*
 * Runs the walls as a chain of routines: raise and wait for the animation, count delay_ down,
 * lower, wait again. Rise refreshes delay_ at every call but starts a chain only when it sees no
 * raising, waiting or lowering; a running chain picks the new value up itself.
 */
#include "game_core/table/Walls.h"

#include "framework/log/Logger.h"
#include "game_core/features/FeatureService.h"
#include "game_core/table/CoinWalls.h"
#include "platform/anim/Animator.h"

namespace Tollgrove {

void Walls::Awake() {
    delay_ = 0;
    waiting_ = false;
    animator_ = GetComponent<engine::Animator>();
    subscription_ = Entity::CoinWalls::ActivateWalls.Subscribe([this] { Rise(); });
}

void Walls::OnDestroy() { subscription_.Reset(); }

void Walls::Rise() {
    delay_ = FeatureService::GetValue(FeatureType::Walls);
    Logger::LogFormat(DURATION_WALLS, delay_);
    if (IsPlaying(RISE_TRIGGER) || waiting_ || IsPlaying(LOWER_TRIGGER)) return;
    AnimationRiseStart();
}

// A state that has played through, with normalizedTime at 1 or more, counts as not playing even
// while it is still current.
bool Walls::IsPlaying(const std::string& stateName) const {
    if (!animator_) return false;
    auto info = animator_->GetCurrentAnimatorStateInfo(0);
    return info.normalizedTime < 1.0f && info.IsName(stateName);
}

bool Walls::CurrentStateRunning() const {
    return animator_ && animator_->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f;
}

void Walls::AnimationRiseStart() {
    if (animator_) animator_->SetTrigger(RISE_TRIGGER);
    StartRoutine(WaitingPlayingRise());
}

engine::Routine Walls::WaitingPlayingRise() {
    // The trigger needs a frame to take effect; checked at once, the old, finished state would end
    // the wait.
    co_await engine::NextFrame();
    while (CurrentStateRunning()) co_await engine::WaitForSeconds(0.1f);
    StartRoutine(Waiting());
}

engine::Routine Walls::Waiting() {
    waiting_ = true;
    // Rise may reset delay_ between steps: with a value of 10 and 4 left, the count goes back to
    // 10.
    while (delay_ > 0) {
        delay_ -= 0.1f;
        co_await engine::WaitForSeconds(0.1f);
    }
    // Zero here lets WaitingPlayingLower recognise a Rise made during the lowering, which leaves
    // delay_ positive.
    delay_ = 0;
    waiting_ = false;
    if (animator_) animator_->SetTrigger(LOWER_TRIGGER);
    StartRoutine(WaitingPlayingLower());
}

engine::Routine Walls::WaitingPlayingLower() {
    co_await engine::NextFrame();
    while (CurrentStateRunning()) co_await engine::WaitForSeconds(0.1f);
    if (delay_ > 0) AnimationRiseStart();
}

}  // namespace Tollgrove
