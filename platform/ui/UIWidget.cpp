/*
 * Holds a widget's size, pivot, colour and cached triangles, and keeps a list of the enabled
 * widgets. Setters that change the picture only mark the geometry dirty; Geometry() rebuilds it
 * through OnFill when it is next asked for. Size changes, including those from anchors, go through
 * SetDimensions, which also tells the subclass and refits the collider.
 */
#include "platform/ui/UIWidget.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISystem.h"

namespace engine {

namespace {
std::vector<UIWidget*>& liveWidgets() {
    static std::vector<UIWidget*> v;
    return v;
}
}  // namespace

const std::vector<UIWidget*>& UIWidget::Live() { return liveWidgets(); }

Vector2 UIWidget::PivotOffset(UIPivot p) {
    switch (p) {
        case UIPivot::TopLeft: return {0, 1};
        case UIPivot::Top: return {0.5f, 1};
        case UIPivot::TopRight: return {1, 1};
        case UIPivot::Left: return {0, 0.5f};
        case UIPivot::Center: return {0.5f, 0.5f};
        case UIPivot::Right: return {1, 0.5f};
        case UIPivot::BottomLeft: return {0, 0};
        case UIPivot::Bottom: return {0.5f, 0};
        case UIPivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

void UIWidget::Awake() { UISystem::EnsureInstalled(); }

void UIWidget::OnEnable() {
    UIRect::OnEnable();
    if (!registered_) {
        registered_ = true;
        liveWidgets().push_back(this);
    }
    geometryDirty_ = true;
}

void UIWidget::OnDisable() {
    UIRect::OnDisable();
    if (!registered_) return;
    registered_ = false;
    auto& v = liveWidgets();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void UIWidget::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    geometryDirty_ = true;
}

void UIWidget::SetAlpha(float a) {
    if (a == color_.a) return;
    color_.a = a;
    geometryDirty_ = true;
}

// Negative sizes become 0. An unchanged size returns early, so neither the subclass hook nor the
// collider runs for nothing.
void UIWidget::SetDimensions(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    geometryDirty_ = true;
    OnDimensionsChanged();
    if (autoResizeBoxCollider) ResizeCollider();
}

// The object stays put and the rectangle moves around it: at width 100, going from Center to
// BottomLeft changes local x from -50..50 to 0..100.
void UIWidget::SetPivot(UIPivot p) {
    if (p == pivot_) return;
    pivot_ = p;
    geometryDirty_ = true;
    if (autoResizeBoxCollider) ResizeCollider();
}

Rect UIWidget::LocalRect() const {
    Vector2 po = PivotOffset();
    return {-po.x * width_, -po.y * height_, static_cast<float>(width_), static_cast<float>(height_)};
}

// The order is bottom-left, top-left, top-right, bottom-right.
std::array<Vector3, 4> UIWidget::LocalCorners() const {
    Rect r = LocalRect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.y, 0}};
}

// An active panel on the widget's own object counts as its parent, ahead of anything higher up.
UIRect* UIWidget::ParentRect() const {
    if (auto* p = gameObject()->GetComponent<UIPanel>(); p && p->IsActiveAndEnabled()) return p;
    return UIRect::ParentRect();
}

void UIWidget::MakePixelPerfect() {
    Vector3 p = transform()->LocalPosition();
    p.x = static_cast<float>(Mathf::RoundToInt(p.x));
    p.y = static_cast<float>(Mathf::RoundToInt(p.y));
    transform()->SetLocalPosition(p);
}

void UIWidget::ResizeCollider() {
    auto* box = gameObject()->GetComponent<UIBoxCollider>();
    if (!box) return;
    Rect r = LocalRect();
    // Only x and y follow the rectangle; the collider's depth values are kept.
    box->center = {r.center().x, r.center().y, box->center.z};
    box->size = {r.width, r.height, box->size.z};
}

UIPanel* UIWidget::Panel() const { return UIPanel::Find(transform()); }

bool UIWidget::IsVisible() const {
    if (!IsActiveAndEnabled() || FinalAlpha() < 0.001f) return false;
    UIPanel* panel = Panel();
    // A widget with no panel has no clip region to fall outside of, so it counts as visible.
    return !panel || panel->IsVisible(this);
}

const UIGeometry& UIWidget::Geometry() {
    if (geometryDirty_) {
        // The flag is cleared before the fill, so a MarkAsChanged made during OnFill still causes
        // another rebuild.
        geometryDirty_ = false;
        geometry_.Clear();
        OnFill(geometry_);
    }
    return geometry_;
}

// Sides come as left, bottom, right, top, in the same space as the local position. Take a centred
// widget 100 wide at x 0: left alone at -20 gives -20..80, so it keeps its width and moves to x
// 30; left -20 with right 60 gives width 80 at x 20.
void UIWidget::OnAnchor(const float s[4], const bool set[4]) {
    Vector3 pos = transform()->LocalPosition();
    Vector2 po = PivotOffset();
    float l = pos.x - po.x * width_, r = l + width_;
    float b = pos.y - po.y * height_, t = b + height_;
    if (set[0]) l = s[0];
    if (set[1]) b = s[1];
    if (set[2]) r = s[2];
    if (set[3]) t = s[3];
    // A side anchored alone keeps the size and moves the rect.
    if (set[0] && !set[2]) r = l + width_;
    if (set[2] && !set[0]) l = r - width_;
    if (set[1] && !set[3]) t = b + height_;
    if (set[3] && !set[1]) b = t - height_;
    int w = Mathf::RoundToInt(r - l), h = Mathf::RoundToInt(t - b);
    // The position is worked out from the rounded size, so the left and bottom edges stay exact
    // and any rounding falls on the right and top.
    Vector3 np{l + po.x * w, b + po.y * h, pos.z};
    if (!(np == pos)) transform()->SetLocalPosition(np);
    SetDimensions(w, h);
}

}  // namespace engine
