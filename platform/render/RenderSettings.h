#pragma once
// Scene-wide lighting the renderer reads every frame.
#include "platform/core/Math.h"

namespace engine {

class RenderSettings {
public:
    static Color AmbientLight() { return ambient_; }
    static void SetAmbientLight(Color c) { ambient_ = c; }
    static void Reset() { ambient_ = kDefaultAmbient; }

private:
    static constexpr Color kDefaultAmbient{0.35f, 0.36f, 0.40f, 1.0f};
    inline static Color ambient_ = kDefaultAmbient;
};

}  // namespace engine
