#pragma once
// The tween package: values moved over time and calls made later, without a component of their own.
// Tweens share the widget tweens' easing, curves and clocks: game time (frozen at time scale 0),
// real time, or the physics step. Frame tweens step with the widget tweens, after Update.
//
//   Tweens::Float(0, 1, 0.5f, [&](float a) { alpha = a; }, {.ease = EaseMethod::EaseOut});
//   TweenHandle call = Tweens::DelayedCall(5, [&] { stopBlink = true; }, {.target = gameObject()});
//   Tweens::Kill(call);
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenOptions.h"

namespace engine {

class BezierSpline;
class Transform;

class Tweens {
public:
    // Set-up: installs the package's frame hooks. Any first use does it too; calling again is harmless.
    static void Init();

    // `apply` gets the value at every step, the end value last.
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> apply,
                             TweenOptions options = {});
    static TweenHandle Vector(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> apply,
                              TweenOptions options = {});
    static TweenHandle Colour(Color from, Color to, float duration, std::function<void(Color)> apply,
                              TweenOptions options = {});
    // Transforms, from wherever they are when the tween starts (after its delay). The transform's
    // object is the target unless the options name one.
    static TweenHandle MoveTo(Transform* transform, Vector3 worldPosition, float duration, TweenOptions options = {});
    static TweenHandle MoveLocalTo(Transform* transform, Vector3 localPosition, float duration, TweenOptions options = {});
    static TweenHandle ScaleTo(Transform* transform, Vector3 localScale, float duration, TweenOptions options = {});
    // Along the spline at an even speed, start to end (its world points).
    static TweenHandle MoveAlong(Transform* transform, BezierSpline* spline, float duration, TweenOptions options = {});

    // Calls `callback` once after `seconds` on the options' clock (game time by default).
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback, TweenOptions options = {});

    // Ends a tween or delayed call; with `complete` it first jumps to its end (and a call is made).
    static bool Kill(TweenHandle handle, bool complete = false);
    // Every tween and call of the target; the count ended.
    static int KillAll(const Object* target, bool complete = false);
    static int CancelDelayedCalls(const Object* target);
    static void KillAll();

    static bool IsActive(TweenHandle handle);
    static int CountFor(const Object* target);
    static int ActiveCount();
};

}  // namespace engine
