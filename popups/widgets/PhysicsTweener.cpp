#include "popups/widgets/PhysicsTweener.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
}  // namespace

float PhysicsTweener::amountPerDelta() {
    if (duration == 0) return 1000;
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
    mFactor = amountPerDelta() < 0 ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void PhysicsTweener::Toggle() {
    mAmountPerDelta = mFactor > 0 ? -amountPerDelta() : std::abs(amountPerDelta());
    SetEnabled(true);
}

void PhysicsTweener::RemoveOnFinished(int id) {
    onFinished.Remove(id);
    if (mTemp) removedDuringRun_.push_back(id);
}

float PhysicsTweener::Bounce(float x) {
    const float k = 7.5625f;
    if (x < 0.363636f) return k * x * x;
    if (x < 0.727272f) {
        x -= 0.545454f;
        return k * x * x + 0.75f;
    }
    if (x < 0.90909f) {
        x -= 0.818181f;
        return k * x * x + 0.9375f;
    }
    x -= 0.9545454f;
    return k * x * x + 0.984375f;
}

float PhysicsTweener::Ease(Method method, bool steeper, float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    switch (method) {
        case Method::Linear: return v;
        case Method::EaseIn: return steeper ? v * v : 1 - std::sin((1 - v) * kHalfPi);
        case Method::EaseOut: return steeper ? 1 - (1 - v) * (1 - v) : std::sin(v * kHalfPi);
        case Method::EaseInOut: {
            if (!steeper) return v - std::sin(v * kTwoPi) / kTwoPi;
            float b = 2 * v - 1, s = b < 0 ? -1.0f : 1.0f;
            b = 1 - std::abs(b);
            return (1 - b * b) * s * 0.5f + 0.5f;
        }
        case Method::BounceIn: return Bounce(v);
        case Method::BounceOut: return 1 - Bounce(1 - v);
    }
    return v;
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
        delta = 0;
    }
    if (time < mStartTime) return;
    mFactor += duration == 0 ? 1.0f : amountPerDelta() * delta;
    if (style == Style::Loop) {
        if (mFactor > 1) mFactor -= std::floor(mFactor);
    } else if (style == Style::PingPong) {
        if (mFactor > 1) {
            mFactor = 1 - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0) {
            mFactor = -mFactor - std::floor(-mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }
    if (style == Style::Once && (duration == 0 || mFactor > 1 || mFactor < 0)) {
        mFactor = std::clamp(mFactor, 0.0f, 1.0f);
        Sample(mFactor, true);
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
