#pragma once
// How a package tween runs: easing, clock, delay, repeats, what it belongs to, what follows it.
#include <functional>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweener.h"

namespace engine {

class Object;

struct TweenOptions {
    EaseMethod ease = EaseMethod::Linear;
    bool steeper = false;   // sharper quadratic easing instead of the sine ones
    AnimationCurve curve{};  // shapes the eased factor; empty: none
    float delay = 0;        // seconds on the tween's clock before it starts
    TweenClock clock = TweenClock::GameTime;
    // The object the tween belongs to: it dies with it and KillAll(target) finds it.
    Object* target = nullptr;
    int loops = 1;          // runs of the whole duration; -1: forever
    bool yoyo = false;      // every other run goes back
    std::function<void()> onComplete{};
};

}  // namespace engine
