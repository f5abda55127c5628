/*
 * Checks the camera's conversions between world, screen and viewport, its picking rays, its pixel
 * rectangle and the lists of active cameras. The fixture fixes the screen at 540 by 960, so
 * expected pixels can be worked out by hand, with the centre at 270, 480. Tests that loop over
 * cameras destroy each one and run a frame before making the next.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void expectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
    }
    Camera* MakeCamera(Vector3 position, Vector3 euler, bool orthographic = false) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(orthographic);
        return cam;
    }
};

}  // namespace

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        Vector3 position, euler;
        bool orthographic;
    } cameras[] = {
        {{0, 0, 0}, {0, 0, 0}, false},
        {{0, 8, -6}, {50, 0, 0}, false},    // a table camera looking down at the pusher
        {{3, -2, 5}, {10, 135, 20}, false},
        {{0, 0, -10}, {0, 0, 0}, true},
        {{1, 2, 3}, {30, -60, 0}, true},
    };
    Vector3 screens[] = {{270, 480, 5}, {0, 0, 1}, {539, 959, 40}, {100, 800, 0.5f}};
    for (const auto& c : cameras) {
        Camera* cam = MakeCamera(c.position, c.euler, c.orthographic);
        for (Vector3 s : screens) {
            // The z of a screen point is a depth in world units, so each sample names one exact
            // point in the world.
            Vector3 world = cam->ScreenToWorldPoint(s);
            // The tolerance grows with depth, from 0.02 near the camera to 0.8 at depth 40,
            // because float error grows with the coordinates.
            expectNear(cam->WorldToScreenPoint(world), s, 0.02f * std::max(1.0f, s.z));
            // z is the distance along the view direction.
            EXPECT_NEAR(Vector3::Dot(world - c.position, cam->transform()->Forward()), s.z, 1e-3f * std::max(1.0f, s.z));
        }
        Destroy(cam->gameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, LeftHandedAxesOnScreen) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    expectNear(centre, {270, 480, 10}, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, centre.x);  // +x is to the right
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, centre.y);  // +y is up
    // The vertical field of view spans the screen's height.
    float edge = std::tan(30.0f * Mathf::Deg2Rad) * 10;
    // Half of a 60 degree field of view is 30 degrees, so at depth 10 the top edge lies about 5.77
    // up and must land on pixel row 960.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, edge, 10}).y, 960, 0.1f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0);  // behind the camera
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheirScreenPoint) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera({0, 10, -10}, {45, 0, 0}, ortho);
        for (Vector3 s : {Vector3{270, 480, 0}, Vector3{20, 900, 0}, Vector3{500, 30, 0}}) {
            Ray ray = cam->ScreenPointToRay(s);
            EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-4f);
            // Projecting the origin gives back the screen point with the near plane as its depth,
            // which proves where the ray starts.
            expectNear(cam->WorldToScreenPoint(ray.origin), {s.x, s.y, cam->NearClipPlane()}, 0.02f);
            Vector3 far = ray.GetPoint(25);
            // A second point further along must land on the same pixel; together with the origin
            // this fixes the ray's direction.
            Vector3 back = cam->WorldToScreenPoint(far);
            EXPECT_NEAR(back.x, s.x, 0.05f);
            EXPECT_NEAR(back.y, s.y, 0.05f);
        }
        Ray centre = cam->ScreenPointToRay({270, 480, 0});
        expectNear(centre.direction, cam->transform()->Forward(), 1e-4f);
        Destroy(cam->gameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, PixelRectFollowsTargetAndViewport) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(cam->PixelRect(), (Rect{0, 0, 540, 960}));
    cam->SetViewportRect({0.5f, 0, 0.5f, 0.5f});
    // The rectangle is scaled by the screen size: 0.5 * 540 = 270 for x and width, 0.5 * 960 = 480
    // for height.
    EXPECT_EQ(cam->PixelRect(), (Rect{270, 0, 270, 480}));
    // Viewport points are relative to the camera's part of the screen.
    Vector3 vp = cam->ScreenToViewportPoint({405, 240, 3});
    // Here x is (405 - 270) / 270 = 0.5 and y is 240 / 480 = 0.5, while the depth passes through
    // unchanged.
    expectNear(vp, {0.5f, 0.5f, 3}, 1e-5f);
    cam->SetViewportRect({0, 0, 1, 1});
    cam->SetTargetTexture(std::make_shared<RenderTexture>(32, 32));
    // With a target texture the size comes from the texture and no longer from the screen.
    EXPECT_EQ(cam->PixelWidth(), 32);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    // The warm-up's placement: a random screen point at far / 1.25 lands inside the view.
    Vector3 p = cam->ScreenToWorldPoint({7, 21, cam->FarClipPlane() / 1.25f});
    // On the 32 by 32 target the point maps to about 0.22 across and 0.66 up.
    Vector3 v = cam->WorldToViewportPoint(p);
    EXPECT_GT(v.x, 0);
    EXPECT_LT(v.y, 1);
}

TEST_F(CameraTest, AllCamerasByDepthAndMainByTag) {
    Camera* a = MakeCamera({}, {});
    Camera* b = MakeCamera({}, {});
    Camera* c = MakeCamera({}, {});
    a->SetDepth(5);
    b->SetDepth(-1);
    c->SetDepth(2);
    // Lower depths come first, whatever the order of creation.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, c, a}));
    EXPECT_EQ(Camera::Main(), nullptr);
    c->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), c);

    // A disabled camera drops out of both the list and the main lookup, although its tag is still
    // set.
    c->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCamerasCount(), 2);
    // An inactive game object hides its camera too, even though the component itself stays
    // enabled.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{a}));
    c->SetEnabled(true);
    Destroy(a->gameObject());
    // Destroy takes effect with the frame, so the list is checked after it.
    Frames(1);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{c}));
}

TEST_F(CameraTest, CullingMaskByLayer) {
    Camera* cam = MakeCamera({}, {});
    EXPECT_TRUE(cam->DrawsLayer(0));
    EXPECT_TRUE(cam->DrawsLayer(31));
    cam->SetCullingMask(1 << 20);
    EXPECT_TRUE(cam->DrawsLayer(20));
    EXPECT_FALSE(cam->DrawsLayer(0));
    // Layers run from 0 to 31. Numbers outside must simply answer false, since shifting a 32-bit
    // value by them is undefined in C++.
    EXPECT_FALSE(cam->DrawsLayer(32));
    EXPECT_FALSE(cam->DrawsLayer(-1));
}
