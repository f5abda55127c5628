#pragma once
// OpenGL 3.3 core on the window's context: lit meshes with depth test, then the UI pass with
// alpha blending and scissor clipping, then the debug overlay.
#include <map>
#include <memory>
#include <vector>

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

    // Runs of draws sharing mesh, sub-mesh and material go out as one instanced draw (the
    // default); off, every renderer gets a draw of its own (for comparisons).
    void SetInstancing(bool on) { instancing_ = on; }
    bool Instancing() const { return instancing_; }

protected:
    void BeginFrame(int width, int height) override;
    void DrawCameraPass(const CameraPass& pass) override;
    void DrawUiPass(const UiDrawList& list, int width, int height) override;
    void DrawOverlay() override;

private:
    void Bind(const Texture& texture, bool forMesh, int unit = 0);
    void Upload(const Mesh& mesh);
    void Prepare(RenderTexture& target);
    // Mesh program variants by what they compute.
    static constexpr int kLit = 1, kShiny = 2, kBump = 4, kShadowed = 8, kCheap = 16, kSun = 32;
    GlProgram& Program(int key);
    int ProgramKey(const Material& material) const;
    // Makes the variant current, with the pass's camera, lights and shadow map set on it.
    GlProgram& UseProgram(int key, const CameraPass& pass);
    void SetMaterial(GlProgram& program, const Material& material);
    void SetLights(GlProgram& program, const CameraPass& pass);
    // Per-instance matrices of every item, uploaded once a pass.
    void UploadInstances(const std::vector<DrawItem>& items);
    void BindInstances(size_t first);
    void DrawItems(const CameraPass& pass, bool depthOnly);
    bool RenderShadowMap(const CameraPass& pass, int size, Matrix4x4& shadowMatrix);
    void DrawBlobShadows(const CameraPass& pass);
    std::shared_ptr<Texture> Read(unsigned framebuffer, int width, int height);

    SDL_Window* window_;
    unsigned context_;  // stamps GPU names made here; names from an earlier context are stale
    std::map<int, std::unique_ptr<GlProgram>> programs_;
    std::map<int, unsigned> programPass_;  // the pass each variant last had its pass values for
    unsigned passSerial_ = 0;
    bool cheapPass_ = false, shadowedPass_ = false, sunPass_ = false;
    Matrix4x4 shadowMatrix_;
    std::unique_ptr<GlProgram> depthProgram_, uiProgram_;
    bool instancing_ = true;
    unsigned instanceBuffer_ = 0;
    std::vector<float> instanceData_;
    unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    std::shared_ptr<Mesh> blobMesh_;
    std::shared_ptr<Material> blobMaterial_;
    std::shared_ptr<Texture> environment_;
    std::vector<DrawItem> blobItems_;
    unsigned uiVertexArray_ = 0, uiVertexBuffer_ = 0;
    unsigned uiSampler_ = 0, meshSampler_ = 0;
    int meshSamplerQuality_ = -1;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
