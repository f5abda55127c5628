/*
 * Runs the renderer's frame logic without a GPU and checks what it would draw: culling, sorting,
 * batching, light limits, UI counts and quality levels. Tests place renderers in front of a
 * camera, then either run frames and read the statistics of the last one, or build a single camera
 * pass and look at its sorted items. Renderer, UI list, overlay and quality level are global
 * state.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SystemInfo.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class NullRendererTest : public EngineFixture {
protected:
    // The camera sits at z -10 and looks toward positive z, so larger z values in the tests mean
    // farther away.
    void SetUp() override {
        EngineFixture::SetUp();
        Renderer::Use(std::make_unique<NullRenderer>());
        Screen::SetSize(540, 960);
        camera_ = GameObject::Create("Camera")->AddComponent<Camera>();
        camera_->transform()->SetPosition({0, 0, -10});
    }
    MeshRenderer* Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vector3 at) {
        GameObject* go = GameObject::Create("r");
        go->transform()->SetPosition(at);
        return go->AddComponent<MeshRenderer>(mesh, material);
    }
    // Asks for the current renderer on each call, so it gives the numbers of the latest finished
    // frame.
    const RenderStats& Stats() { return Renderer::Current().LastFrame(); }
    Camera* camera_ = nullptr;
};

}  // namespace

TEST_F(NullRendererTest, CountsDrawsBatchesAndCulledRenderers) {
    auto coin = Mesh::Cylinder(0.5f, 0.1f, 16);
    auto gold = std::make_shared<Material>();
    auto silver = std::make_shared<Material>();
    // Gold and silver alternate on purpose: drawn in creation order, no two neighbours would share
    // a material, so the batch count below depends on sorting.
    for (int i = 0; i < 10; ++i) Add(coin, i % 2 ? gold : silver, {i * 0.2f - 1, 0, 0});
    Add(coin, gold, {0, 0, -20});  // behind the camera
    Frames(1);
    EXPECT_EQ(Stats().cameras, 1);
    EXPECT_EQ(Stats().visibleRenderers, 10);
    EXPECT_EQ(Stats().culledRenderers, 1);
    EXPECT_EQ(Stats().drawCalls, 20);  // rim and faces of each coin
    // Two materials times two sub-meshes, with five coins in each batch.
    EXPECT_EQ(Stats().batches, 4);     // one per material and sub-mesh: each an instanced draw
    EXPECT_EQ(Stats().triangles, 10 * static_cast<long long>(coin->TriangleCount()));

    // A second camera draws them again.
    GameObject::Create("Second")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
    Frames(1);
    EXPECT_EQ(Stats().cameras, 2);
    EXPECT_EQ(Stats().drawCalls, 40);
}

TEST_F(NullRendererTest, DrawOrderFollowsQueuesAndTransparentBackToFront) {
    auto box = Mesh::Box();
    auto opaque = std::make_shared<Material>("Lit");
    auto glass = std::make_shared<Material>("Lit/Transparent");
    auto overlay = std::make_shared<Material>("Unlit");
    overlay->SetRenderQueue(RenderQueues::Overlay);
    Add(box, overlay, {0, 0, 1});
    Add(box, glass, {0, 0, 1});
    Add(box, glass, {0, 0, 5});
    Add(box, opaque, {0, 0, 3});
    // Builds the sorted pass without drawing it. The overlay box is created first and the opaque
    // one last, so creation order cannot give the expected result.
    CameraPass pass = Renderer::Current().BuildPass(*camera_);
    ASSERT_EQ(pass.items.size(), 4u);
    EXPECT_EQ(pass.items[0].material, opaque.get());
    EXPECT_EQ(pass.items[1].material, glass.get());
    // The glass boxes lie 15 and 11 in front of the camera. Blending needs what is behind to be
    // there already, so the one at 15 comes first.
    EXPECT_GT(pass.items[1].depth, pass.items[2].depth);  // the far glass first
    EXPECT_EQ(pass.items[3].material, overlay.get());
    // The runs start at the opaque item, at the two glass items that share mesh and material, and
    // at the overlay.
    EXPECT_EQ(pass.batchStarts, (std::vector<size_t>{0, 1, 3}));
}

TEST_F(NullRendererTest, AnOpaqueRunDrawsItsNearestInstanceFirst) {
    // Made far to near, as a pile is poured from the bottom up.
    auto coin = Mesh::Cylinder(0.5f, 0.1f, 16);
    auto gold = std::make_shared<Material>();
    // Distances from the camera are 16, 12, 14 and 10, so each run must be reordered to 10, 12,
    // 14, 16.
    for (float z : {6.0f, 2.0f, 4.0f, 0.0f}) Add(coin, gold, {0, 0, z});
    CameraPass pass = Renderer::Current().BuildPass(*camera_);
    ASSERT_EQ(pass.items.size(), 8u);  // rim and faces
    EXPECT_EQ(pass.batchStarts.size(), 2u) << "one run per sub-mesh";
    for (size_t i = 1; i < pass.items.size(); ++i) {
        // Depth only rises within a run. Where one sub-mesh ends and the next begins it starts
        // again at the nearest coin, so that pair is left out.
        if (pass.items[i].subMesh.firstIndex == pass.items[i - 1].subMesh.firstIndex) {
            EXPECT_LT(pass.items[i - 1].depth, pass.items[i].depth) << "at " << i;
        }
    }
}

TEST_F(NullRendererTest, MaterialsMapOntoSubMeshes) {
    auto coin = Mesh::Cylinder();
    auto rim = std::make_shared<Material>(), face = std::make_shared<Material>();
    MeshRenderer* r = Add(coin, rim, {});
    r->SetSharedMaterials({rim, face});
    CameraPass pass = Renderer::Current().BuildPass(*camera_);
    ASSERT_EQ(pass.items.size(), 2u);
    for (const auto& item : pass.items) {
        // Slot 0 belongs to the rim and slot 1 to the faces, in the order of the mesh's
        // sub-meshes. The check goes by material, since the order of the items is not fixed here.
        const SubMesh& expected = coin->SubMeshes()[item.material == rim.get() ? 0 : 1];
        EXPECT_EQ(item.subMesh.firstIndex, expected.firstIndex);
    }
    r->SetSharedMaterials({});
    // A renderer without materials adds no items to the pass.
    EXPECT_TRUE(Renderer::Current().BuildPass(*camera_).items.empty());
}

TEST_F(NullRendererTest, UiPassIsCountedAndCleared) {
    Vector2 corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    int hook = Engine::AddHook(FramePhase::Render, [&] {
        UiDrawList::Current().AddQuad(nullptr, corners, {0, 0, 1, 1}, Color::white(), {});
        UiDrawList::Current().AddQuad(Texture::White(), corners, {0, 0, 1, 1}, Color::white(), {});
    });
    Frames(2);
    EXPECT_EQ(Stats().uiQuads, 2);
    // The quads differ in texture, one null and one white, so they cannot share a batch. After two
    // frames the counts are still 2 and not 4, because list and statistics start again each frame.
    EXPECT_EQ(Stats().uiBatches, 2);
    EXPECT_EQ(UiDrawList::Current().QuadCount(), 0u);
    Engine::RemoveHook(hook);
    Frames(1);
    // With the hook gone nothing is queued, and the old counts do not linger.
    EXPECT_EQ(Stats().uiQuads, 0);
}

TEST_F(NullRendererTest, RenderOnceIntoATargetAndTheDeviceName) {
    EXPECT_EQ(SystemInfo::GraphicsDeviceType(), "Null");
    auto target = std::make_shared<RenderTexture>(32, 32, 24);
    EXPECT_TRUE(target->Create());
    target->DiscardContents();
    camera_->SetTargetTexture(target);
    Add(Mesh::Box(), std::make_shared<Material>(), {0, 0, 0});
    unsigned long long frame = Renderer::Current().FrameNumber();
    camera_->Render();
    // Drawing into the target gives it contents again and clears the mark that DiscardContents
    // set.
    EXPECT_FALSE(target->Discarded());
    EXPECT_EQ(Renderer::Current().FrameNumber(), frame);  // a one-off pass is not a frame
    camera_->SetTargetTexture(nullptr);
}

TEST_F(NullRendererTest, HookComesBackAfterAnEngineReset) {
    Frames(1);
    unsigned long long before = Renderer::Current().FrameNumber();
    // The reset clears the engine's hooks and the world, so from here on the test makes a new
    // camera instead of using camera_.
    Engine::Reset();
    Frames(1);
    EXPECT_EQ(Renderer::Current().FrameNumber(), before);  // no camera or renderer: no hook
    GameObject::Create("Camera")->AddComponent<Camera>();
    Frames(3);
    // Creating a camera attached the renderer to the engine again, and each of the three frames
    // counts once.
    EXPECT_EQ(Renderer::Current().FrameNumber(), before + 3);
}

TEST_F(NullRendererTest, QualityLevelLimitsTheLightsDirectionalFirst) {
    // The point lights come first, so the sun can only lead the list if directional lights are
    // moved ahead.
    for (int i = 0; i < 3; ++i) GameObject::Create("lamp")->AddComponent<Light>(LightType::Point);
    GameObject::Create("sun")->AddComponent<Light>(LightType::Directional);
    struct Case {
        int level;
        size_t lights;
    } cases[] = {{0, 1}, {2, 2}, {3, 4}, {9, 4}};
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        CameraPass pass = Renderer::Current().BuildPass(*camera_);
        ASSERT_EQ(pass.lights.size(), c.lights) << "level " << c.level;
        EXPECT_EQ(pass.lights[0].type, LightType::Directional);
    }
}

TEST_F(NullRendererTest, DebugOverlayIsANoOpHeadlessAndGoesWithTheWorld) {
    int calls = 0;
    DebugOverlay::Add([&] { ++calls; });
    Frames(3);
    // The callback is registered and counted, but without an initialised overlay no frame calls
    // it.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(DebugOverlay::Active());
    EXPECT_EQ(DebugOverlay::Count(), 1u);
    Engine::Reset();
    EXPECT_EQ(DebugOverlay::Count(), 0u);
}

TEST(QualitySettingsTest, TenLevelsByIndexInTwoBanks) {
    // The level is shared by the whole program, so the test resets it before and after and leaves
    // no changed level for others.
    QualitySettings::Reset();
    ASSERT_EQ(QualitySettings::Count(), 10);
    const auto& names = QualitySettings::Names();
    EXPECT_EQ(names[0], "Fast");
    EXPECT_EQ(names[4], "Fantastic");
    EXPECT_EQ(names[8], "Beautiful HD");
    for (int i = 0; i < 5; ++i) {
        QualitySettings::SetQualityLevel(i);
        auto small = QualitySettings::Current();
        QualitySettings::SetQualityLevel(i + 5);
        // Levels 0 to 4 and 5 to 9 are the same five steps, so 2 and 7 must allow the same number
        // of lights.
        EXPECT_EQ(QualitySettings::Current().pixelLightCount, small.pixelLightCount);  // same step, larger screen
        EXPECT_EQ(QualitySettings::GetQualityLevel(), i + 5);
    }
    QualitySettings::SetQualityLevel(42);
    // Values outside 0 to 9 are clamped to the nearest end: 42 becomes 9 and -3 becomes 0.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 9);
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::Reset();
}
