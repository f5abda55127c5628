/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Enabling and disabling edit one shared list, which the static queries read. World points pass
 * through the view matrix and the projection to viewport fractions, then through the pixel
 * rectangle to screen pixels. The way back rebuilds a view-space point from the field of view or
 * the orthographic size, without inverting the projection.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
std::vector<Camera*>& live() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

// Takes the camera off the shared list so that no dangling pointer stays there; erasing one that
// is already gone changes nothing.
Camera::~Camera() { OnDisable(); }

void Camera::Awake() { Renderer::EnsureHooked(); }

void Camera::OnEnable() {
    if (std::find(live().begin(), live().end(), this) == live().end()) live().push_back(this);
}

void Camera::OnDisable() { std::erase(live(), this); }

std::vector<Camera*> Camera::AllCameras() {
    // Sorts a copy, because Main() depends on live() keeping the order of enabling.
    std::vector<Camera*> out = live();
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
    return out;
}

int Camera::AllCamerasCount() { return static_cast<int>(live().size()); }

Camera* Camera::Main() {
    for (Camera* c : live())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(target_ ? target_->Width() : Screen::Width());
    float h = static_cast<float>(target_ ? target_->Height() : Screen::Height());
    // At least one pixel each way, so Aspect() and ScreenToViewportPoint() don't divide by zero.
    return {rect_.x * w, rect_.y * h, std::max(rect_.width * w, 1.0f), std::max(rect_.height * h, 1.0f)};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.width / r.height;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // The camera's pose without scale: a scaled parent shouldn't stretch the view.
    return Matrix4x4::TRS(transform()->Position(), transform()->Rotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic_) {
        float h = orthographicSize_, w = h * Aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, Aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = WorldToCameraMatrix().MultiplyPoint(world);
    Vector4 clip = ProjectionMatrix() * Vector4{view.x, view.y, view.z, 1};
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // z is the distance along the view, not clip depth, as ViewportToWorldPoint() expects it back.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    // Back from the view rectangle at distance z along the view direction.
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    Vector3 view;
    if (orthographic_) {
        view = {nx * orthographicSize_ * Aspect(), ny * orthographicSize_, vp.z};
    } else {
        // Half the view's height at distance 1: 60 degrees gives 0.577, so at z = 10 the top edge
        // lies 5.77 above the axis.
        float t = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
        view = {nx * t * Aspect() * vp.z, ny * t * vp.z, vp.z};
    }
    return Matrix4x4::TRS(transform()->Position(), transform()->Rotation(), Vector3::one()).MultiplyPoint(view);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = PixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, near_});
    // Orthographic rays run parallel. In perspective a second point one unit deeper gives the
    // direction, which also works with a near plane at 0.
    Vector3 direction = orthographic_ ? transform()->Forward()
                                      : (ViewportToWorldPoint({vp.x, vp.y, near_ + 1.0f}) - nearPoint).Normalized();
    return {nearPoint, direction};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Render() { Renderer::Current().RenderCamera(*this); }

}  // namespace engine
