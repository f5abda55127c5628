/*
 * Passes device questions to the current renderer, so the answers change when another is
 * installed.
 */
#include "platform/render/SystemInfo.h"

#include "platform/render/Renderer.h"

namespace engine {

std::string SystemInfo::GraphicsDeviceType() { return Renderer::Current().Name(); }

std::string SystemInfo::GraphicsDeviceName() { return Renderer::Current().DeviceName(); }

}  // namespace engine
