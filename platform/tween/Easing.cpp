/*
 * Maps a clamped factor to a shaped one with sine, quadratic or bouncing curves.
 */
#include "platform/tween/Easing.h"

#include <cmath>

#include "platform/core/Math.h"

namespace engine {

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
}  // namespace

float Easing::Bounce(float x) {
    constexpr float k = 7.5625f;
    // The first arc reaches 1 near x = 0.3636; the later arcs dip to 0.75, 0.9375 and 0.984375 at
    // their middles.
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

float Easing::Apply(EaseMethod method, float v, bool steeper) {
    v = Mathf::Clamp01(v);
    switch (method) {
        case EaseMethod::Linear: return v;
        case EaseMethod::EaseIn: return steeper ? v * v : 1.0f - std::sin((1.0f - v) * kHalfPi);
        case EaseMethod::EaseOut: return steeper ? 1.0f - (1.0f - v) * (1.0f - v) : std::sin(v * kHalfPi);
        case EaseMethod::EaseInOut: {
            if (!steeper) return v - std::sin(v * kTwoPi) / kTwoPi;
            // Two mirrored parabolas around the midpoint: v = 0.25 gives b = -0.5, s = -1 and a
            // result of 0.125, while v = 0.75 gives 0.875.
            float b = v * 2.0f - 1.0f;
            float s = b < 0 ? -1.0f : 1.0f;
            b = 1.0f - std::fabs(b);
            return (1.0f - b * b) * s * 0.5f + 0.5f;
        }
        // BounceIn has its small bounces near the end; BounceOut mirrors them to the start.
        case EaseMethod::BounceIn: return Bounce(v);
        case EaseMethod::BounceOut: return 1.0f - Bounce(1.0f - v);
    }
    return v;
}

}  // namespace engine
