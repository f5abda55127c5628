/*
 * Moves a factor between 0 and 1 and passes its eased value to OnUpdate. The sign of
 * mAmountPerDelta is the direction: Play and Toggle set it, and Step adds it times the elapsed
 * time. When a Once run passes an end, Step samples the final value, disables the tween and lets
 * Finish run the callbacks.
 */
#include "popups/widgets/PhysicsTweener.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/tween/Easing.h"

float PhysicsTweener::amountPerDelta() {
    if (duration == 0) return 1000;
    // Recomputed only when the duration changes, keeping the direction: a duration of 2 gives 0.5,
    // or -0.5 when running backward.
    if (mDuration != duration) {
        mDuration = duration;
        float magnitude = std::abs(1.0f / duration);
        mAmountPerDelta = mAmountPerDelta < 0 ? -magnitude : magnitude;
    }
    return mAmountPerDelta;
}

void PhysicsTweener::SetTweenFactor(float value) { mFactor = std::clamp(value, 0.0f, 1.0f); }

void PhysicsTweener::Play(bool forward) {
    mAmountPerDelta = std::abs(amountPerDelta());
    if (!forward) mAmountPerDelta = -mAmountPerDelta;
    SetEnabled(true);
    Step();
}

void PhysicsTweener::ResetToBeginning() {
    mStarted = false;
    // A backward tween begins at 1. Clearing mStarted makes the next Step apply the delay anew.
    mFactor = amountPerDelta() < 0 ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void PhysicsTweener::Toggle() {
    // Reverses a tween that has left 0; at 0 the only way is forward.
    mAmountPerDelta = mFactor > 0 ? -amountPerDelta() : std::abs(amountPerDelta());
    SetEnabled(true);
}

void PhysicsTweener::RemoveOnFinished(int id) {
    onFinished.Remove(id);
    // While Finish runs its callbacks they are out of the list, so the removal is also noted for
    // it.
    if (mTemp) removedDuringRun_.push_back(id);
}

float PhysicsTweener::Bounce(float x) { return engine::Easing::Bounce(x); }

// The toolkit's easings, member for member.
float PhysicsTweener::Ease(Method method, bool steeper, float v) {
    return engine::Easing::Apply(static_cast<engine::EaseMethod>(method), v, steeper);
}

void PhysicsTweener::Sample(float factor, bool isFinished) {
    float v = Ease(method, steeperCurves, factor);
    if (animationCurve.Length() > 0) v = animationCurve.Evaluate(v);
    OnUpdate(v, isFinished);
}

void PhysicsTweener::Step() {
    float delta, time;
    if (ignoreTimeScale) {
        delta = engine::Time::UnscaledDeltaTime();
        time = static_cast<float>(engine::Time::UnscaledTime());
    } else {
        delta = engine::Time::FixedDeltaTime();
        time = static_cast<float>(engine::Time::InFixedTimeStep() ? engine::Time::FixedTime() : engine::Time::GameTime());
    }
    if (!mStarted) {
        mStarted = true;
        mStartTime = time + delay;
        // The first step adds no time, so the tween starts exactly where its factor stands.
        delta = 0;
    }
    if (time < mStartTime) return;
    mFactor += duration == 0 ? 1.0f : amountPerDelta() * delta;
    if (style == Style::Loop) {
        if (mFactor > 1) mFactor -= std::floor(mFactor);
    } else if (style == Style::PingPong) {
        if (mFactor > 1) {
            // Overshoot is reflected: 1.25 becomes 0.75 and the direction flips.
            mFactor = 1 - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0) {
            mFactor = -mFactor - std::floor(-mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }
    // The comparison is strict, so a factor of exactly 1 ends one step later; zero duration needs
    // its own test because 0 + 1 is not above 1.
    if (style == Style::Once && (duration == 0 || mFactor > 1 || mFactor < 0)) {
        mFactor = std::clamp(mFactor, 0.0f, 1.0f);
        Sample(mFactor, true);
        // Disabled before Finish, so a callback that plays the tween again leaves it enabled.
        SetEnabled(false);
        if (current != this) Finish();
    } else {
        Sample(mFactor, false);
    }
}

void PhysicsTweener::Finish() {
    PhysicsTweener* before = current;
    current = this;
    if (!onFinished.Empty()) {
        // Callbacks run from a separate list so they can add or remove others meanwhile; those
        // neither one-shot nor removed are put back afterwards.
        std::vector<engine::DelegateList::Entry> running = onFinished.Take();
        mTemp = &running;
        removedDuringRun_.clear();
        auto removed = [this](int id) {
            return std::find(removedDuringRun_.begin(), removedDuringRun_.end(), id) != removedDuringRun_.end();
        };
        for (const auto& entry : running)
            if (entry.callback && !removed(entry.id)) entry.callback();
        for (auto& entry : running)
            if (!entry.oneShot && !removed(entry.id)) onFinished.Append(entry);
        mTemp = nullptr;
        removedDuringRun_.clear();
    }
    if (auto* receiver = eventReceiver.Get(); receiver && !callWhenFinished.empty())
        receiver->SendMessage(callWhenFinished, engine::MessageArg(this));
    current = before;
}
