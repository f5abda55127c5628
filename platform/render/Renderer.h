#pragma once
// The graphics back end and the frame's bookkeeping shared by all back ends: each enabled camera
// by depth culls the live renderers, sorts what it sees into draws and batches; then the UI pass
// draws UiDrawList::Current() and clears it; then the debug overlay.
//
// The renderer runs in FramePhase::Render at kHookOrder; fill the UI draw list earlier.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/UiDrawList.h"

namespace engine {

class RendererComponent;

struct RenderStats {
    int cameras = 0;           // camera passes drawn
    int visibleRenderers = 0;  // renderers that passed a camera's culling (once per camera)
    int culledRenderers = 0;   // renderers a camera could draw but that were outside its view
    int drawCalls = 0;         // mesh draws: one per visible renderer and sub-mesh
    int batches = 0;           // runs of draws sharing mesh, sub-mesh and material: one instanced draw each
    long long triangles = 0;
    int uiBatches = 0;
    int uiQuads = 0;
};

struct DrawItem {
    const Mesh* mesh;
    SubMesh subMesh;
    const Material* material;
    Matrix4x4 model;
    float depth;  // view-space distance of the renderer's box centre
    int queue;
    bool castsShadow = true;
};

struct LightInfo {
    LightType type;
    Vector3 position, direction;
    Color color;  // times intensity
    float range;
};

struct CameraPass {
    const Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // nullptr: the window
    Rect viewport;                    // pixels in the target
    Matrix4x4 view, projection;
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color background;
    Color ambient;
    std::vector<DrawItem> items;      // in draw order
    std::vector<size_t> batchStarts;  // indices into items where a batch starts
    std::vector<LightInfo> lights;
    Vector3 eye;                      // the camera's world position
    std::vector<Bounds> casters;      // world boxes of the visible renderers that cast shadows
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // "OpenGLCore" or "Null".
    virtual std::string Name() const = 0;
    virtual std::string DeviceName() const { return Name(); }

    // One frame into a window (or nothing) of the given pixel size.
    void RenderFrame(int width, int height);
    // One camera now, into its target (Camera::Render).
    void RenderCamera(Camera& camera);
    // The culling and sorting a camera pass gets; public for tests and benchmarks.
    CameraPass BuildPass(const Camera& camera);

    // The window's current picture (RGBA rows from the top); nullptr without one.
    virtual std::shared_ptr<Texture> ReadScreen() { return nullptr; }
    // A render texture's picture the same way; nullptr when it was never drawn or there is no GPU.
    virtual std::shared_ptr<Texture> ReadTarget(const RenderTexture& target) { return nullptr; }

    const RenderStats& LastFrame() const { return last_; }
    // Rises by one for every RenderFrame; renderers drawn in the latest frame report IsVisible.
    unsigned long long FrameNumber() const { return frameNumber_; }

    static Renderer& Current();
    // Installs a back end (the null renderer until one is); hooks the frame.
    static void Use(std::unique_ptr<Renderer> renderer);
    // Makes sure the frame hook is in place (again after Engine::Reset).
    static void EnsureHooked();
    static constexpr int kHookOrder = 1000;

protected:
    virtual void BeginFrame(int width, int height) {}
    virtual void DrawCameraPass(const CameraPass& pass) = 0;
    virtual void DrawUiPass(const UiDrawList& list, int width, int height) = 0;
    virtual void DrawOverlay() {}
    virtual void EndFrame() {}

private:
    void Count(const CameraPass& pass);

    RenderStats current_, last_;
    unsigned long long frameNumber_ = 0;
};

}  // namespace engine
