#pragma once
// A camera on its object's pose, looking along +z. Screen points are pixels from the bottom left
// of the camera's target (the window, or its render texture); z is the distance along the view.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera() = default;
    ~Camera() override;

    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = Mathf::Clamp(degrees, 1e-3f, 179.0f); }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    float OrthographicSize() const { return orthographicSize_; }  // half the view's height
    void SetOrthographicSize(float v) { orthographicSize_ = v; }
    float Depth() const { return depth_; }
    void SetDepth(float v) { depth_ = v; }
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    // Part of the target drawn into, 0..1 from the bottom left.
    Rect ViewportRect() const { return rect_; }
    void SetViewportRect(Rect r) { rect_ = r; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

    // Pixel size of the target and the camera's part of it.
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Renders this camera now, into its target texture or the window.
    void Render();

    // Enabled cameras on active objects, by depth (then by the order they were enabled).
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount();
    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* Main();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f, near_ = 0.3f, far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float depth_ = 0;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_{0.10f, 0.12f, 0.18f, 1.0f};
    Rect rect_{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
