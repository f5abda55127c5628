/*
 * Checks which boxes a camera sees, first by asking a renderer directly with IsVisibleTo and then
 * through the IsVisible flag that a rendered frame leaves behind. The fixture puts a camera at the
 * origin looking along +z with a fixed screen shape, and Box places unit cubes around it. The
 * expected results come from plain frustum geometry, so they depend on that screen size, the far
 * plane and the camera's default field of view.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class VisibilityTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The width to height ratio of 0.5625 sets how wide the view is; the edge cases below are
        // computed from it.
        Screen::SetSize(540, 960);
        camera_ = GameObject::Create("Camera")->AddComponent<Camera>();
        camera_->SetFarClipPlane(100);
    }
    MeshRenderer* Box(Vector3 position, Vector3 size = Vector3::one()) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(position);
        return go->AddComponent<MeshRenderer>(Mesh::Box(size), std::make_shared<Material>());
    }
    Camera* camera_ = nullptr;
};

}  // namespace

TEST_F(VisibilityTest, FrustumDecidesWhatACameraSees) {
    // Half of a 60 degree vertical field of view. At distance 10 the view reaches 5.77 up and,
    // times 0.5625, 3.25 to the side.
    float halfHeightAt10 = std::tan(30.0f * Mathf::Deg2Rad) * 10;
    float halfWidthAt10 = halfHeightAt10 * 540.0f / 960.0f;
    // A unit box reaches 0.5 from its centre, which decides the close cases. At z 100.2 its front
    // is at 99.7, inside the far plane; 0.4 past the right edge leaves 0.1 in view, while 0.8 past
    // it leaves a gap of 0.3. At z -0.3 its front is only 0.2 ahead of the camera.
    struct Case {
        const char* what;
        Vector3 position;
        bool visible;
    } cases[] = {
        {"straight ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"closer than the near plane", {0, 0, -0.3f}, false},
        {"past the far plane", {0, 0, 101}, false},
        {"straddling the far plane", {0, 0, 100.2f}, true},
        {"straddling the right edge", {halfWidthAt10 + 0.4f, 0, 10}, true},
        {"just off the right edge", {halfWidthAt10 + 0.8f, 0, 10}, false},
        {"just above the top edge", {0, halfHeightAt10 + 0.9f, 10}, false},
    };
    for (const auto& c : cases) {
        MeshRenderer* r = Box(c.position);
        EXPECT_EQ(r->IsVisibleTo(*camera_), c.visible) << c.what;
        Destroy(r->gameObject());
    }
}

TEST_F(VisibilityTest, RotationAndScaleMoveTheBox) {
    MeshRenderer* r = Box({3, 0, 10});
    // The box at x 3 lies about 16.7 degrees to the right, so a turn of 17 nearly centres it. The
    // one at x -3 is then about 34 degrees off, beyond the 18 or so that the view spans on each
    // side.
    camera_->transform()->SetEulerAngles({0, 17, 0});  // turned right, towards the first box
    EXPECT_FALSE(Box({-3, 0, 10})->IsVisibleTo(*camera_));
    EXPECT_TRUE(r->IsVisibleTo(*camera_));
    camera_->transform()->SetEulerAngles({0, 0, 0});
    MeshRenderer* wide = Box({30, 0, 10});
    EXPECT_FALSE(wide->IsVisibleTo(*camera_));
    // Scaled by 70 the box reaches 35 each way from x 30, so it spans the view although its centre
    // stays far outside.
    wide->transform()->SetLocalScale({70, 1, 1});  // now reaches into view
    EXPECT_TRUE(wide->IsVisibleTo(*camera_));
}

TEST_F(VisibilityTest, LayersDisabledRenderersAndMissingMeshesAreNotSeen) {
    MeshRenderer* r = Box({0, 0, 10});
    r->gameObject()->SetLayer(20);
    // Clears only bit 20, the box's layer; -1 further down has all bits set and lets each layer
    // through.
    camera_->SetCullingMask(~(1 << 20));
    EXPECT_FALSE(r->IsVisibleTo(*camera_));
    camera_->SetCullingMask(-1);
    EXPECT_TRUE(r->IsVisibleTo(*camera_));
    r->SetEnabled(false);
    EXPECT_FALSE(r->IsVisibleTo(*camera_));
    // Enabled again first, so that the missing mesh alone explains the last result.
    r->SetEnabled(true);
    r->SetMesh(nullptr);
    EXPECT_FALSE(r->IsVisibleTo(*camera_));
}

TEST_F(VisibilityTest, IsVisibleReportsTheLastRenderedFrame) {
    MeshRenderer* seen = Box({0, 0, 10});
    MeshRenderer* unseen = Box({0, 0, -10});
    EXPECT_FALSE(seen->IsVisible());  // nothing rendered yet
    Frames(1);
    EXPECT_TRUE(seen->IsVisible());
    EXPECT_FALSE(unseen->IsVisible());

    // A second camera looking back sees the other one.
    auto* back = GameObject::Create("Back")->AddComponent<Camera>();
    // Half a turn makes this camera look along -z. Being seen by one of the cameras is enough, so
    // both boxes now count as visible.
    back->transform()->SetEulerAngles({0, 180, 0});
    Frames(1);
    EXPECT_TRUE(seen->IsVisible());
    EXPECT_TRUE(unseen->IsVisible());

    // A frame without an enabled camera must clear the flags, not leave the answer of the frame
    // before.
    camera_->SetEnabled(false);
    back->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(seen->IsVisible());
    EXPECT_FALSE(unseen->IsVisible());
}
