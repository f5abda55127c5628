#pragma once
// Easing methods shared by every tween; each maps a factor in 0..1 to a shaped factor.
namespace engine {

enum class EaseMethod { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

class Easing {
public:
    // `factor` is clamped to 0..1 first. `steeper` swaps the sine curves for sharper quadratic ones.
    static float Apply(EaseMethod method, float factor, bool steeper = false);
    // A ball dropped on the floor: four parabolic arcs reaching 1 at their joins.
    static float Bounce(float x);
};

}  // namespace engine
