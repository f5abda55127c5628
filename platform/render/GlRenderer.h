#pragma once
// OpenGL 3.3 core on the window's context: lit meshes with depth test, then the UI pass with
// alpha blending and scissor clipping, then the debug overlay.
#include <memory>

#include "platform/render/GlProgram.h"
#include "platform/render/Renderer.h"

struct SDL_Window;

namespace engine {

class GlRenderer : public Renderer {
public:
    // Needs the window's GL context current; Ok() tells whether the programs built.
    explicit GlRenderer(SDL_Window* window);
    ~GlRenderer() override;

    bool Ok() const;
    std::string Name() const override { return "OpenGLCore"; }
    std::string DeviceName() const override;
    std::shared_ptr<Texture> ReadScreen() override;
    std::shared_ptr<Texture> ReadTarget(const RenderTexture& target) override;

protected:
    void BeginFrame(int width, int height) override;
    void DrawCameraPass(const CameraPass& pass) override;
    void DrawUiPass(const UiDrawList& list, int width, int height) override;
    void DrawOverlay() override;

private:
    void Bind(const Texture& texture, bool forMesh);
    void Upload(const Mesh& mesh);
    void Prepare(RenderTexture& target);
    void SetMaterial(const Material& material, const CameraPass& pass);
    std::shared_ptr<Texture> Read(unsigned framebuffer, int width, int height);

    SDL_Window* window_;
    unsigned context_;  // stamps GPU names made here; names from an earlier context are stale
    std::unique_ptr<GlProgram> meshProgram_, uiProgram_;
    unsigned uiVertexArray_ = 0, uiVertexBuffer_ = 0;
    unsigned uiSampler_ = 0, meshSampler_ = 0;
    int meshSamplerQuality_ = -1;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
