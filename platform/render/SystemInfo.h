#pragma once
// What the game may ask about the graphics device.
#include <string>

namespace engine {

class SystemInfo {
public:
    // "OpenGLCore" in the window, "Null" headless.
    static std::string GraphicsDeviceType();
    static std::string GraphicsDeviceName();
    static bool SupportsRenderTextures() { return true; }
};

}  // namespace engine
