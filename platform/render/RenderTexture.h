#pragma once
// An off-screen colour and depth target a camera can render into.
#include <string>

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int DepthBits() const { return depthBits_; }
    // The GPU side is made lazily by the renderer; Create only marks the target as wanted.
    bool Create();
    bool IsCreated() const { return created_; }
    void Release();
    // Says the contents are no longer needed; the next render starts from a clear target.
    void DiscardContents() { discarded_ = true; }
    bool Discarded() const { return discarded_; }
    void MarkRendered() { discarded_ = false; }

    // The target drawing goes to outside cameras (nullptr: the window).
    static RenderTexture* Active() { return active_; }
    static void SetActive(RenderTexture* target) { active_ = target; }

    // Renderer-owned GPU names and the GL context they belong to.
    unsigned gpuFramebuffer = 0, gpuColor = 0, gpuDepth = 0, gpuContext = 0;
    inline static void (*onReleaseGpu)(RenderTexture& target) = nullptr;

private:
    int width_, height_, depthBits_;
    bool created_ = false;
    bool discarded_ = false;
    inline static RenderTexture* active_ = nullptr;
};

}  // namespace engine
