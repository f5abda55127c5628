/*
 * Keeps the registry of enabled panels and does the clip-region geometry in the panel's local
 * space: centre and size become corners, visibility tests, a screen rectangle and the offset that
 * keeps content in view. The region in use is the base region shifted by the clip offset; without
 * a clipping mode the corners come from the screen instead. Enabling and disabling maintain the
 * registry, which Live exposes in enabling order and List copies and sorts.
 */
#include "platform/ui/UIPanel.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registration doesn't depend on the order in
// which static objects are initialised.
std::vector<UIPanel*>& livePanels() {
    static std::vector<UIPanel*> v;
    return v;
}
}  // namespace

const std::vector<UIPanel*>& UIPanel::Live() { return livePanels(); }

std::vector<UIPanel*> UIPanel::List() {
    auto v = livePanels();
    std::stable_sort(v.begin(), v.end(), [](const UIPanel* a, const UIPanel* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        // Equal depths fall back to the instance id, so the order doesn't vary with the order of
        // enabling.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return v;
}

void UIPanel::OnEnable() {
    UIRect::OnEnable();
    if (registered_) return;
    registered_ = true;
    livePanels().push_back(this);
}

void UIPanel::OnDisable() {
    UIRect::OnDisable();
    if (!registered_) return;
    registered_ = false;
    auto& v = livePanels();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

UIPanel* UIPanel::Find(const Transform* t) {
    // A disabled panel is passed over, so widgets below it belong to the next enabled panel
    // further up, or to none.
    for (; t; t = t->Parent())
        if (auto* p = t->gameObject()->GetComponent<UIPanel>(); p && p->IsActiveAndEnabled()) return p;
    return nullptr;
}

Vector4 UIPanel::FinalClipRegion() const {
    return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, baseClipRegion_.z, baseClipRegion_.w};
}

Vector2 UIPanel::GetViewSize() const {
    // The offset moves the region without resizing it, so the base size is enough here.
    if (ConstrainsContent()) return {baseClipRegion_.z, baseClipRegion_.w};
    auto c = LocalCorners();
    return {c[2].x - c[0].x, c[2].y - c[0].y};
}

std::array<Vector3, 4> UIPanel::LocalCorners() const {
    if (ConstrainsContent()) {
        Vector4 r = FinalClipRegion();
        // A centre of 10 and a width of 300 give sides at -140 and 160. Corners run bottom-left,
        // top-left, top-right, bottom-right, and GetViewSize relies on 0 and 2 being opposite.
        float x0 = r.x - r.z * 0.5f, x1 = r.x + r.z * 0.5f, y0 = r.y - r.w * 0.5f, y1 = r.y + r.w * 0.5f;
        return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
    }
    // The whole screen, seen through the camera that draws this panel.
    const UICamera* cam = UICamera::FindCameraForLayer(gameObject()->Layer());
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    float z = transform()->Position().z;
    Vector3 world[4] = {UICamera::ScreenToWorld(cam, {0, 0}, z), UICamera::ScreenToWorld(cam, {0, h}, z),
                        UICamera::ScreenToWorld(cam, {w, h}, z), UICamera::ScreenToWorld(cam, {w, 0}, z)};
    Matrix4x4 toLocal = transform()->WorldToLocalMatrix();
    return {toLocal.MultiplyPoint(world[0]), toLocal.MultiplyPoint(world[1]), toLocal.MultiplyPoint(world[2]),
            toLocal.MultiplyPoint(world[3])};
}

bool UIPanel::IsVisible(Vector3 worldPoint) const {
    if (!HasClipping()) return true;
    Vector3 p = transform()->InverseTransformPoint(worldPoint);
    Vector4 r = FinalClipRegion();
    // A point exactly on an edge counts as inside, whereas the widget test below needs a real
    // overlap, so a box merely touching the region is not visible.
    return p.x >= r.x - r.z * 0.5f && p.x <= r.x + r.z * 0.5f && p.y >= r.y - r.w * 0.5f && p.y <= r.y + r.w * 0.5f;
}

bool UIPanel::IsVisible(const UIWidget* widget) const {
    if (!widget) return false;
    if (!HasClipping()) return true;
    // Visible when the widget's box overlaps the clip region, both seen in the panel's space.
    Matrix4x4 toLocal = transform()->WorldToLocalMatrix();
    // Starting with the limits reversed lets the first corner set all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& c : widget->WorldCorners()) {
        Vector3 p = toLocal.MultiplyPoint(c);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    Vector4 r = FinalClipRegion();
    return x1 > r.x - r.z * 0.5f && x0 < r.x + r.z * 0.5f && y1 > r.y - r.w * 0.5f && y0 < r.y + r.w * 0.5f;
}

Rect UIPanel::ScreenClipRect() const {
    if (!HasClipping()) return {};
    const UICamera* cam = UICamera::FindCameraForLayer(gameObject()->Layer());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // The result is the upright box around the projected corners, so a rotated panel gets a
    // rectangle larger than its region.
    for (auto& c : WorldCorners()) {
        Vector2 s = UICamera::WorldToScreen(cam, c);
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    Vector4 r = FinalClipRegion();
    float cx0 = r.x - r.z * 0.5f, cx1 = r.x + r.z * 0.5f, cy0 = r.y - r.w * 0.5f, cy1 = r.y + r.w * 0.5f;
    // Content smaller than the view sits at the view's top-left; larger content may not leave a gap.
    auto axis = [](float lo, float hi, float viewLo, float viewHi, bool alignHigh) {
        // For a view from -150 to 150, content from 0 to 100 fits and moves by -150 to align low.
        // Content from -100 to 300 is larger and leaves a gap at the low side, so it moves by -50;
        // content from -200 to 200 covers the view and stays put.
        float size = hi - lo, view = viewHi - viewLo;
        if (size <= view) return alignHigh ? viewHi - hi : viewLo - lo;
        if (lo > viewLo) return viewLo - lo;
        if (hi < viewHi) return viewHi - hi;
        return 0.0f;
    };
    return {axis(min.x, max.x, cx0, cx1, false), axis(min.y, max.y, cy0, cy1, true), 0};
}

void UIPanel::OnAnchor(const float s[4], const bool set[4]) {
    // Anchors move the clip region's sides.
    Vector3 pos = transform()->LocalPosition();
    Vector4 r = baseClipRegion_;
    // Sides are in the parent's space, hence the added local position, which is taken off again at
    // the end. With the panel at 50, sides set to 100 and 300 give a centre of 150 and a width of
    // 200. Sides not set keep their place.
    float l = pos.x + r.x - r.z * 0.5f, rt = pos.x + r.x + r.z * 0.5f;
    float b = pos.y + r.y - r.w * 0.5f, t = pos.y + r.y + r.w * 0.5f;
    if (set[0]) l = s[0];
    if (set[1]) b = s[1];
    if (set[2]) rt = s[2];
    if (set[3]) t = s[3];
    baseClipRegion_ = {(l + rt) * 0.5f - pos.x, (b + t) * 0.5f - pos.y, rt - l, t - b};
}

}  // namespace engine
