#pragma once
// A tweener that advances in the physics step, for objects the physics engine moves: the factor
// runs from 0 to 1 over `duration` after `delay`, shaped by an easing method and a curve,
// repeated by a style, with a finish list. On real time each step adds the real time between the
// last two rendered frames; physics steps stop while game time is paused, and so does it.
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/DelegateList.h"

class PhysicsTweener : public engine::Behaviour {
public:
    enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    // The tweener whose finish callbacks are running.
    inline static PhysicsTweener* current = nullptr;

    Method method = Method::Linear;
    Style style = Style::Once;
    engine::AnimationCurve animationCurve = DefaultCurve();
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    bool steeperCurves = false;
    int tweenGroup = 0;
    engine::DelegateList onFinished;
    engine::Ref<engine::GameObject> eventReceiver;
    std::string callWhenFinished;

    static engine::AnimationCurve DefaultCurve() { return engine::AnimationCurve{{0, 0, 0, 1}, {1, 1, 1, 0}}; }
    // The shaping of the factor by method and steepness, before the curve.
    static float Ease(Method method, bool steeper, float factor);
    static float Bounce(float x);

    float amountPerDelta();
    float tweenFactor() const { return mFactor; }
    void SetTweenFactor(float value);
    int direction() { return amountPerDelta() < 0 ? -1 : 1; }

    void Play() { Play(true); }
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void ResetToBeginning();
    void Toggle();
    void Sample(float factor, bool isFinished);

    int SetOnFinished(engine::DelegateList::Callback callback, bool oneShot = false) {
        return onFinished.Set(std::move(callback), oneShot);
    }
    int AddOnFinished(engine::DelegateList::Callback callback, bool oneShot = false) {
        return onFinished.Add(std::move(callback), oneShot);
    }
    void RemoveOnFinished(int id);

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    // The first T of group 0 on the object (added when missing), prepared for a fresh run.
    template <class T> static T* Begin(engine::GameObject* go, float duration);

protected:
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void Start() override { Step(); }
    void FixedUpdate() override { Step(); }
    void OnDisable() override { mStarted = false; }

    bool mStarted = false;
    float mStartTime = 0;
    float mDuration = 0;
    float mAmountPerDelta = 1000;
    float mFactor = 0;

private:
    void Step();
    void Finish();
    std::vector<engine::DelegateList::Entry>* mTemp = nullptr;  // the finish run under way
    std::vector<int> removedDuringRun_;
};

template <class T> T* PhysicsTweener::Begin(engine::GameObject* go, float duration) {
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
    if (!tween) {
        engine::Log::Error(std::string("Unable to add ") + typeid(T).name() + " to " + go->Name());
        return nullptr;
    }
    tween->mStarted = false;
    tween->mFactor = 0;
    tween->duration = duration;
    tween->mDuration = duration;
    tween->style = Style::Once;
    tween->mAmountPerDelta = duration > 0 ? std::abs(1.0f / duration) : 1000.0f;
    tween->animationCurve = DefaultCurve();
    tween->eventReceiver = nullptr;
    tween->callWhenFinished.clear();
    tween->SetEnabled(true);
    return tween;
}
