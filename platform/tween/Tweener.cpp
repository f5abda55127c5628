/*
 * Advances the enabled tweens from two engine hooks, one per frame and one per fixed step.
 * OnEnable puts a tween in a shared registry and OnDisable takes it out; StepAll walks a copy of
 * that registry and steps the tweens that match the hook. A step moves the factor, wraps it by
 * style and passes the shaped value to OnUpdate through Sample. A Once tween that passes an end
 * disables itself and then runs its finish list.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
// Two flags because their lifetimes differ: the reset subscription is made once and stays, while
// the hooks must be installed again after a reset.
struct Registry {
    std::vector<Ref<Tweener>> live;
    bool hooksInstalled = false;
    bool resetSubscribed = false;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void Tweener::EnsureHooks() {
    Registry& r = registry();
    if (!r.resetSubscribed) {
        r.resetSubscribed = true;
        // The engine drops every hook on reset; ours go in again with the next live tween.
        Engine::Resetting.SubscribeForever([] {
            registry().live.clear();
            registry().hooksInstalled = false;
        });
    }
    if (r.hooksInstalled) return;
    r.hooksInstalled = true;
    Engine::AddHook(FramePhase::PostUpdate, [] { StepAll(UpdateOn::Frame); });
    // Inside the fixed step, before the simulation (order 0), so kinematic moves land in that step.
    Engine::AddHook(FramePhase::FixedStep, [] { StepAll(UpdateOn::PhysicsStep); }, -100);
}

void Tweener::StepAll(UpdateOn which) {
    auto snapshot = registry().live;  // a step may enable or disable tweens
    for (auto& ref : snapshot) {
        Tweener* t = ref.Get();
        // An earlier tween in this pass may have destroyed or disabled this one since the copy was
        // made.
        if (!t || !t->registered_ || t->updateOn != which) continue;
        Engine::Guard("tween step", [t] { t->Step(); });
    }
}

void Tweener::OnEnable() {
    EnsureHooks();
    // A second entry would step the tween twice per pass.
    if (!registered_) {
        registered_ = true;
        registry().live.emplace_back(this);
    }
}

void Tweener::OnDisable() {
    // Enabling again takes a new start time and so waits out the delay once more, but the factor
    // carries on from where it stopped.
    mStarted = false;
    if (!registered_) return;
    registered_ = false;
    auto& live = registry().live;
    live.erase(std::remove_if(live.begin(), live.end(), [this](const Ref<Tweener>& r) { return r.Get() == this || !r; }),
               live.end());
}

// A tween first stepped by the frame hook (enabled mid-frame) already has its start time.
void Tweener::Start() {
    if (!mStarted) Step();
}

void Tweener::SetClock(TweenClock clock) {
    updateOn = clock == TweenClock::PhysicsStep ? UpdateOn::PhysicsStep : UpdateOn::Frame;
    // The physics clock must also clear this flag, because Step tests it before the physics case.
    ignoreTimeScale = clock == TweenClock::RealTime;
}

TweenClock Tweener::Clock() const {
    if (updateOn == UpdateOn::PhysicsStep) return TweenClock::PhysicsStep;
    return ignoreTimeScale ? TweenClock::RealTime : TweenClock::GameTime;
}

float Tweener::amountPerDelta() {
    if (duration == 0) return 1000.0f;
    // The rate is cached until duration changes, and recomputing keeps its sign: a reversed tween
    // set to 4 seconds gets -0.25.
    if (mDuration != duration) {
        mDuration = duration;
        mAmountPerDelta = std::fabs(1.0f / duration) * (mAmountPerDelta < 0 ? -1.0f : 1.0f);
    }
    return mAmountPerDelta;
}

void Tweener::SetTweenFactor(float f) { mFactor = Mathf::Clamp01(f); }

void Tweener::Play(bool forward) {
    // Only the direction changes here; the factor continues from its current value, so reversing
    // midway does not jump.
    mAmountPerDelta = std::fabs(amountPerDelta());
    if (!forward) mAmountPerDelta = -mAmountPerDelta;
    SetEnabled(true);
    Step();
}

void Tweener::ResetToBeginning() {
    mStarted = false;
    mFactor = amountPerDelta() < 0 ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void Tweener::Toggle() {
    // Above 0 the direction flips; at 0 only forward makes sense.
    if (mFactor > 0)
        mAmountPerDelta = -amountPerDelta();
    else
        mAmountPerDelta = std::fabs(amountPerDelta());
    SetEnabled(true);
}

// Sets both durations together so amountPerDelta keeps the rate computed here. The finish list,
// delay and easing method are left as they were.
void Tweener::Prepare(float d) {
    mStarted = false;
    mFactor = 0;
    duration = mDuration = d;
    style = Style::Once;
    mAmountPerDelta = d > 0 ? std::fabs(1.0f / d) : 1000.0f;
    animationCurve = AnimationCurve::Identity();
    eventReceiver.Reset();
    callWhenFinished.clear();
}

void Tweener::Sample(float factor, bool isFinished) {
    float v = Easing::Apply(method, factor, steeperCurves);
    if (!animationCurve.Empty()) v = animationCurve.Evaluate(v);
    OnUpdate(v, isFinished);
}

void Tweener::Step() {
    bool physics = updateOn == UpdateOn::PhysicsStep;
    if (ignoreTimeScale)
        Step(Time::UnscaledDeltaTime(), static_cast<float>(Time::UnscaledTime()));
    else if (physics)
        Step(Time::FixedDeltaTime(), static_cast<float>(Time::FixedTime()));
    else
        Step(Time::DeltaTime(), static_cast<float>(Time::GameTime()));
}

void Tweener::Step(float delta, float time) {
    if (!mStarted) {
        // The first step only fixes the start time and adds no progress. With a delay of 0.5 at
        // time 10, steps return early until the clock reads 10.5.
        delta = 0;
        mStarted = true;
        mStartTime = time + delay;
    }
    if (time < mStartTime) return;

    mFactor += duration == 0 ? 1.0f : amountPerDelta() * delta;
    if (style == Style::Loop) {
        // Keeps the overshoot, so 1.2 continues at 0.2.
        if (mFactor > 1) mFactor -= std::floor(mFactor);
    } else if (style == Style::PingPong) {
        if (mFactor > 1) {
            // Reflects the overshoot, so 1.2 becomes 0.8 moving backwards; below, -0.2 becomes 0.2
            // moving forwards.
            mFactor = 1 - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }

    // The comparison is strict, so a factor of exactly 1 finishes on the following step. Zero
    // duration needs its own test because it may land exactly on 1.
    if (style == Style::Once && (duration == 0 || mFactor > 1 || mFactor < 0)) {
        mFactor = Mathf::Clamp01(mFactor);
        Sample(mFactor, true);
        // Disabling comes before the callbacks, so one that plays this tween again is not switched
        // off afterwards.
        SetEnabled(false);
        // Keeps a callback that completes its own tween again from re-entering the finish run.
        if (current != this) Finish();
    } else {
        Sample(mFactor, false);
    }
}

void Tweener::Finish() {
    Tweener* before = current;
    current = this;
    if (!onFinished.Empty()) {
        // Callbacks added while the list runs go into a fresh list; the persistent ones join them after.
        std::vector<DelegateList::Entry> run = onFinished.Take();
        // The previous pointer is restored at the end, since another tween's callback can finish
        // this one again inside its own run.
        auto* outer = std::exchange(running_, &run);
        for (size_t i = 0; i < run.size(); ++i) {
            if (run[i].id == 0 || !run[i].callback) continue;
            auto callback = run[i].callback;
            Engine::Guard("tween finished", callback);
        }
        // Surviving entries keep their ids, so later removal still works, and they land behind any
        // callbacks added during the run.
        for (auto& e : run)
            if (e.id != 0 && !e.oneShot) onFinished.Append(std::move(e));
        running_ = outer;
    }
    if (GameObject* receiver = eventReceiver.Get(); receiver && !callWhenFinished.empty())
        receiver->SendMessage(callWhenFinished, MessageArg(this));
    current = before;
}

void Tweener::RemoveOnFinished(int id) {
    onFinished.Remove(id);
    // The entry is marked rather than erased because Finish is walking this vector by index; id 0
    // makes it skip the callback and drop the entry.
    if (running_)
        for (auto& e : *running_)
            if (e.id == id) e.id = 0;
}

}  // namespace engine
