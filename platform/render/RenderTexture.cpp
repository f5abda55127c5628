/*
 * Keeps a target's size and state, with width and height raised to at least 1, and gives its GPU
 * objects back when it is released or destroyed.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depthBits_(depthBits) {}

RenderTexture::~RenderTexture() {
    Release();
    if (active_ == this) active_ = nullptr;
}

bool RenderTexture::Create() {
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    // The callback reads the GPU names from the target, so it must run before they are zeroed.
    if (gpuFramebuffer && onReleaseGpu) onReleaseGpu(*this);
    gpuFramebuffer = gpuColor = gpuDepth = 0;
    created_ = false;
}

}  // namespace engine
