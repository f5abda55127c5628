#pragma once
// Base of every tween: a factor that runs from 0 to 1 over `duration` after `delay`, shaped by an
// easing method and a curve, repeated by a style, with a finish list.
//
// A tween advances while its behaviour is enabled and its object active, on one of three clocks:
// the rendered frame's game time, the real (unscaled) time, or the physics step. Frame tweens step
// after Update and routines; physics tweens step in each fixed step, after FixedUpdate and before
// the simulation, so a kinematic move they make lands in that step. Subclasses apply
// the shaped factor in OnUpdate. A subclass that overrides OnEnable, OnDisable or Start calls the
// base version.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/DelegateList.h"
#include "platform/tween/Easing.h"

namespace engine {

enum class TweenClock { GameTime, RealTime, PhysicsStep };

class Tweener : public Behaviour {
public:
    using Method = EaseMethod;
    enum class Style { Once, Loop, PingPong };
    enum class UpdateOn { Frame, PhysicsStep };
    enum class Direction { Reverse = -1, Forward = 1 };

    // The tween whose finish list is running.
    inline static Tweener* current = nullptr;

    Method method = Method::Linear;
    Style style = Style::Once;
    AnimationCurve animationCurve = AnimationCurve::Identity();  // applied after the easing; empty: none
    bool ignoreTimeScale = true;  // real time instead of game time
    UpdateOn updateOn = UpdateOn::Frame;
    float delay = 0;
    float duration = 1;
    bool steeperCurves = false;
    int tweenGroup = 0;
    DelegateList onFinished;
    Ref<GameObject> eventReceiver;
    std::string callWhenFinished;  // message sent to eventReceiver with this tween as argument

    // Picks both knobs at once: frame game time, frame real time, or the physics step (game time).
    void SetClock(TweenClock clock);
    TweenClock Clock() const;

    // Signed change of the factor per second.
    float amountPerDelta();
    float tweenFactor() const { return mFactor; }
    void SetTweenFactor(float f);
    Direction direction() { return amountPerDelta() < 0 ? Direction::Reverse : Direction::Forward; }

    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Back to the start of the current direction (factor 1 when playing in reverse).
    void ResetToBeginning();
    void Toggle();
    // Applies the shaped factor at once.
    void Sample(float factor, bool isFinished);
    // One step on the tween's own clock (the engine calls it; Play and Start do too).
    void Step();
    // One step with a given delta and clock reading.
    void Step(float delta, float time);

    int SetOnFinished(DelegateList::Callback callback, bool oneShot = false) { return onFinished.Set(std::move(callback), oneShot); }
    int AddOnFinished(DelegateList::Callback callback, bool oneShot = false) { return onFinished.Add(std::move(callback), oneShot); }
    // Removes from the finish list and from a finish run under way.
    void RemoveOnFinished(int id);

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    // The first T on `go` of group 0 (added when missing), prepared for a fresh run over `duration`.
    template <class T> static T* Begin(GameObject* go, float duration);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    // Clears timing so the next step takes a new start time.
    void Prepare(float duration);
    // For the Begin helpers: a duration of 0 or less lands on the end at once.
    void JumpToEndIfInstant(float duration) {
        if (duration > 0) return;
        Sample(1, true);
        SetEnabled(false);
    }

    bool mStarted = false;
    float mStartTime = 0;
    float mDuration = 0;
    float mAmountPerDelta = 1000;
    float mFactor = 0;

private:
    void Finish();
    static void EnsureHooks();
    static void StepAll(UpdateOn which);
    std::vector<DelegateList::Entry>* running_ = nullptr;  // the finish run under way
    bool registered_ = false;
};

template <class T> T* Tweener::Begin(GameObject* go, float duration) {
    if (!go) return nullptr;
    T* tween = go->GetComponent<T>();
    if (tween && tween->tweenGroup != 0) {
        tween = nullptr;
        for (T* t : go->GetComponents<T>())
            if (t->tweenGroup == 0) {
                tween = t;
                break;
            }
    }
    if (!tween) tween = go->AddComponent<T>();
    tween->Prepare(duration);
    tween->SetEnabled(true);
    return tween;
}

}  // namespace engine
