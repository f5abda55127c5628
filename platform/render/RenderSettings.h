#pragma once
// Scene-wide lighting the renderer reads every frame.
#include "platform/core/Math.h"

namespace engine {

class RenderSettings {
public:
    static Color AmbientLight() { return ambient_; }
    static void SetAmbientLight(Color c) { ambient_ = c; }
    // The height blob shadows lie at (the floor small objects rest on).
    static float ShadowPlane() { return shadowPlane_; }
    static void SetShadowPlane(float y) { shadowPlane_ = y; }
    static void Reset() { ambient_ = kDefaultAmbient, shadowPlane_ = 0; }

private:
    static constexpr Color kDefaultAmbient{0.35f, 0.36f, 0.40f, 1.0f};
    inline static Color ambient_ = kDefaultAmbient;
    inline static float shadowPlane_ = 0;
};

}  // namespace engine
