/*
 * Runs a frame for whichever back end is installed. EnsureHooked puts RenderFrame into the
 * engine's render phase; RenderFrame has BuildPass turn each camera into a culled and sorted
 * CameraPass, hands it to the back end's DrawCameraPass and counts it, then draws and clears the
 * UI list. Counts gather in current_ and reach LastFrame() only when the frame ends.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Frustum.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RendererComponent.h"

namespace engine {

namespace {

std::unique_ptr<Renderer>& installed() {
    static std::unique_ptr<Renderer> r;
    return r;
}

// Negative while no frame hook is in place; EnsureHooked adds one only then.
int hookId = -1;

// The limit is 2500: AlphaTest materials (2450) still sort as opaque, Transparent ones (3000) by
// depth.
bool transparentQueue(int queue) { return queue > RenderQueues::AlphaTest + 50; }

// Takes lights in Light::All() order within each type until the quality level's limit. With a
// limit of 2, one directional and three point lights give the directional one and the first point
// light, wherever the points are.
std::vector<LightInfo> gatherLights() {
    std::vector<LightInfo> lights;
    int limit = QualitySettings::Current().pixelLightCount;
    // Directional lights first: they light everything.
    for (LightType type : {LightType::Directional, LightType::Point}) {
        for (Light* l : Light::All()) {
            if (static_cast<int>(lights.size()) >= limit) return lights;
            if (l->Type() != type) continue;
            lights.push_back({type, l->transform()->Position(), l->transform()->Forward(), l->GetColor() * l->Intensity(),
                              l->Range()});
        }
    }
    return lights;
}

}  // namespace

Renderer& Renderer::Current() {
    static NullRenderer fallback;
    return installed() ? *installed() : fallback;
}

void Renderer::Use(std::unique_ptr<Renderer> renderer) {
    installed() = std::move(renderer);
    EnsureHooked();
}

// Repeated calls add nothing: the subscription and the hook each have their own guard. The hook
// looks up Current() every frame, so a back end installed later is used without hooking again.
void Renderer::EnsureHooked() {
    static Subscription resetting;
    if (!resetting.Active()) {
        // Engine::Reset drops every hook after raising Resetting: the next renderer or camera hooks again.
        resetting = Engine::Resetting.Subscribe([] {
            hookId = -1;
            RenderSettings::Reset();
            QualitySettings::Reset();
            UiDrawList::Current().Clear();
        });
    }
    if (hookId >= 0) return;
    hookId = Engine::AddHook(FramePhase::Render, [] { Current().RenderFrame(Screen::Width(), Screen::Height()); },
                             kHookOrder);
}

void Renderer::RenderFrame(int width, int height) {
    ++frameNumber_;
    current_ = {};
    BeginFrame(width, height);
    // Cameras with a target texture draw first, so the window's cameras can show their pictures.
    auto cameras = Camera::AllCameras();
    // The partition is stable, so both groups keep the order AllCameras() gave them.
    std::stable_partition(cameras.begin(), cameras.end(), [](Camera* c) { return c->TargetTexture() != nullptr; });
    for (Camera* camera : cameras) {
        CameraPass pass = BuildPass(*camera);
        DrawCameraPass(pass);
        Count(pass);
    }
    UiDrawList& ui = UiDrawList::Current();
    DrawUiPass(ui, width, height);
    current_.uiBatches = static_cast<int>(ui.Batches().size());
    current_.uiQuads = static_cast<int>(ui.QuadCount());
    // Cleared only after the pass has drawn the list and its batches and quads are counted; the
    // next frame's UI starts from an empty list.
    ui.Clear();
    DrawOverlay();
    EndFrame();
    last_ = current_;
}

// Adds to current_ without starting a frame. Between frames these counts never reach LastFrame(),
// because RenderFrame zeroes current_ first.
void Renderer::RenderCamera(Camera& camera) {
    CameraPass pass = BuildPass(camera);
    DrawCameraPass(pass);
    Count(pass);
}

void Renderer::Count(const CameraPass& pass) {
    ++current_.cameras;
    current_.drawCalls += static_cast<int>(pass.items.size());
    current_.batches += static_cast<int>(pass.batchStarts.size());
    for (const auto& item : pass.items) current_.triangles += item.subMesh.indexCount / 3;
}

// Building a pass has side effects: it adds to the culling counts and marks renderers visible for
// the current frame number, even if the pass is never drawn.
CameraPass Renderer::BuildPass(const Camera& camera) {
    CameraPass pass;
    pass.camera = &camera;
    pass.target = camera.TargetTexture().get();
    pass.viewport = camera.PixelRect();
    pass.view = camera.WorldToCameraMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.clear = camera.ClearFlags();
    pass.background = camera.BackgroundColor();
    pass.ambient = RenderSettings::AmbientLight();
    pass.lights = gatherLights();
    pass.eye = camera.transform()->Position();
    // Projection times view takes world space to clip space, so the frustum can be tested against
    // world boxes.
    Frustum frustum(pass.projection * pass.view);

    for (RendererComponent* r : RendererComponent::All()) {
        const Mesh* mesh = r->DrawMesh();
        const auto& materials = r->SharedMaterials();
        // Renderers dropped here have nothing to draw or are on a layer this camera skips, so they
        // don't count as culled.
        if (!mesh || mesh->SubMeshes().empty() || materials.empty() || !camera.DrawsLayer(r->gameObject()->Layer()))
            continue;
        Matrix4x4 model = r->LocalToWorld();
        Bounds box = Frustum::TransformBounds(mesh->LocalBounds(), model);
        if (!frustum.Intersects(box)) {
            ++current_.culledRenderers;
            continue;
        }
        ++current_.visibleRenderers;
        r->MarkVisible(frameNumber_);
        // One depth, from the centre of the whole mesh's box, serves all its sub-meshes.
        float depth = pass.view.MultiplyPoint(box.center).z;
        bool casts = r->CastShadows();
        if (casts) pass.casters.push_back(box);
        // Extra sub-meshes take the last material; extra materials draw the last sub-mesh again.
        size_t subs = mesh->SubMeshes().size(), mats = materials.size();
        // Three sub-meshes with two materials draw as (0,0), (1,1), (2,1); two sub-meshes with
        // three materials draw sub-mesh 1 twice, with materials 1 and 2.
        for (size_t k = 0; k < std::max(subs, mats); ++k) {
            const Material* m = materials[std::min(k, mats - 1)].get();
            const SubMesh& sub = mesh->SubMeshes()[std::min(k, subs - 1)];
            if (!m || sub.indexCount == 0) continue;
            pass.items.push_back({mesh, sub, m, model, depth, m->RenderQueue(), casts});
        }
    }
    // By queue; opaque runs grouped by material, mesh and sub-mesh (each run is one instanced
    // draw), transparent ones back to front.
    std::stable_sort(pass.items.begin(), pass.items.end(), [](const DrawItem& a, const DrawItem& b) {
        // The queue must be compared first: past this line both items share it, so one test of
        // a.queue picks the rule for both.
        if (a.queue != b.queue) return a.queue < b.queue;
        if (transparentQueue(a.queue)) return a.depth > b.depth;
        // Pointer order means nothing in itself; it only brings equal materials and meshes
        // together so that runs can form.
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh.firstIndex != b.subMesh.firstIndex) return a.subMesh.firstIndex < b.subMesh.firstIndex;
        // Nearest first inside a run too: a coin under the pile then fails the depth test
        // instead of being shaded and painted over.
        return a.depth < b.depth;
    });
    for (size_t i = 0; i < pass.items.size(); ++i) {
        const DrawItem& it = pass.items[i];
        const DrawItem* prev = i ? &pass.items[i - 1] : nullptr;
        // A batch ends where the next one starts, or at the end of items: draws A A B A give
        // starts 0, 2, 3. Transparent items merge only when depth order happens to put equal ones
        // side by side.
        if (!prev || it.material != prev->material || it.mesh != prev->mesh ||
            it.subMesh.firstIndex != prev->subMesh.firstIndex || it.subMesh.indexCount != prev->subMesh.indexCount)
            pass.batchStarts.push_back(i);
    }
    return pass;
}

}  // namespace engine
