/*
 * Plays a clip either on the animation's own clock or from a coroutine that measures real time. In
 * the second case PlayRoutine sets the state's speed to 0, then poses the object and sends the
 * clip's events frame by frame. currState_ and stateSpeed_ remember the borrowed state, and
 * ReleaseState gives its speed back when the routine finishes, on Stop, on disabling and before a
 * new real-time Play.
 */
#include "game_core/IgnoreTimeScaleAnimation.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/engine/Time.h"

using namespace engine;

// May return null, so each caller checks the result.
Animation* IgnoreTimeScaleAnimation::CachedAnimation() {
    if (!cachedAnimation_) cachedAnimation_ = GetComponent<Animation>();
    return cachedAnimation_.Get();
}

bool IgnoreTimeScaleAnimation::IsPlaying(const std::string& animationClipName) {
    Animation* a = CachedAnimation();
    return a && a->IsPlaying(animationClipName);
}

std::shared_ptr<AnimationClip> IgnoreTimeScaleAnimation::GetAnimationClip(const std::string& clipName) {
    Animation* a = CachedAnimation();
    return a ? a->GetClip(clipName) : nullptr;
}

void IgnoreTimeScaleAnimation::Play(const std::string& clipName, bool igoreTimeScale) {
    if (igoreTimeScale) {
        // The old routine must end and restore the speed first. Otherwise replaying the same clip
        // would save the borrowed speed of 0 as the original and later restore that.
        StopRoutine(routine_);
        ReleaseState();
        routine_ = StartRoutine(PlayRoutine(clipName));
        return;
    }
    if (Animation* a = CachedAnimation()) a->Play(clipName);
}

void IgnoreTimeScaleAnimation::Stop() {
    StopAllRoutines();
    ReleaseState();
    isPlaying_ = false;
    if (Animation* a = CachedAnimation()) a->Stop();
}

// Ends the real-time run as Stop does, but does not stop the Animation itself.
void IgnoreTimeScaleAnimation::OnDisable() {
    StopAllRoutines();
    ReleaseState();
    isPlaying_ = false;
}

void IgnoreTimeScaleAnimation::ReleaseState() {
    Animation* a = CachedAnimation();
    if (a && currState_) {
        // The saved pointer may outlive its state, so it is only compared with the animation's
        // present states and written through once found among them.
        for (AnimationState* s : a->States())
            if (s == currState_) s->SetSpeed(stateSpeed_);
    }
    currState_ = nullptr;
}

Routine IgnoreTimeScaleAnimation::PlayRoutine(std::string clipName) {
    Animation* animation = CachedAnimation();
    if (!animation) co_return;
    AnimationState* state = animation->GetState(clipName);
    if (!state) co_return;
    currState_ = state;
    notPlayedEvents_.clear();
    // A working copy that is used up from the front. Only the front entry is tested against the
    // time, so the events need to be in time order.
    if (state->Clip()) notPlayedEvents_ = state->Clip()->Events();
    progressTime_ = 0;
    isPlaying_ = true;
    animation->Play(clipName);
    // The animation's own clock stands still: the pose and the events come from here only, once.
    stateSpeed_ = state->Speed();
    state->SetSpeed(0);
    double last = Time::RealtimeSinceStartup();
    Ref<Animation> animationRef(animation);
    // The state is looked up again after each wait, so one that was removed or replaced meanwhile
    // is no longer driven.
    while (isPlaying_ && animationRef && animation->GetState(clipName) == state) {
        double now = Time::RealtimeSinceStartup();
        progressTime_ += static_cast<float>(now - last);
        last = now;
        const float length = state->Length();
        state->SetEnabled(true);
        // A clip of zero length goes straight to its end pose, which avoids a division by zero.
        state->SetNormalizedTime(length > 0 ? progressTime_ / length : 1.0f);
        animation->Sample();

        Ref<IgnoreTimeScaleAnimation> self(this);
        while (!notPlayedEvents_.empty() && notPlayedEvents_.front().time <= progressTime_) {
            // The event is copied and removed before it is sent, because its handler may call Play
            // and so change the list.
            AnimationEvent e = notPlayedEvents_.front();
            notPlayedEvents_.erase(notPlayedEvents_.begin());
            gameObject()->SendMessage(e.functionName, e.Arg());
            if (!self || !animationRef) co_return;  // a handler destroyed the object
        }

        if (progressTime_ >= length) {
            // The state's own wrap mode wins unless it is Default. A loop restarts at 0 and drops
            // any overshoot; the event list is not refilled, so events go out in the first pass
            // only.
            WrapMode mode = state->GetWrapMode() != WrapMode::Default ? state->GetWrapMode() : animation->GetWrapMode();
            if (mode == WrapMode::Loop)
                progressTime_ = 0;
            else
                isPlaying_ = false;
        }
        co_await EndOfFrame();
    }
    // Must be worked out before the next two lines reset the fields it reads.
    const bool ended = !isPlaying_ && currState_ == state;
    isPlaying_ = false;
    ReleaseState();
    // Ended on its own: leave the last pose and take the clip off the animation's clock.
    if (ended && animationRef && animation->GetState(clipName) == state) animation->Stop(clipName);
    co_await NextFrame();
}
