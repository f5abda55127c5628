/*
 * Sizes and places the thumb from barSize_ and value_, and turns touches back into values.
 * ForceUpdate does the first, TouchValue the second for OnPress and OnDrag, which pass the result
 * to SetValue.
 */
#include "platform/ui/UIScrollBar.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"

namespace engine {

void UIScrollBar::SetBarSize(float size) {
    size = Mathf::Clamp01(size);
    if (size == barSize_) return;
    barSize_ = size;
    ForceUpdate();
}

void UIScrollBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget.Get();
    UIWidget* bg = backgroundWidget.Get();
    if (!fg || !bg) return;
    // The thumb spans barSize of the background and slides over the rest by the value.
    Rect r = bg->LocalRect();
    Vector3 bp = bg->transform()->LocalPosition();
    // Moves the rectangle into the background's parent space; the thumb is placed with these
    // numbers, so both widgets need the same parent.
    r.x += bp.x, r.y += bp.y;
    float v = IsInverted() ? 1 - value_ : value_;
    Rect part = r;
    if (IsHorizontal()) {
        part.width = r.width * barSize_;
        // A 200 wide bar with barSize_ 0.25 and v 0.5 gets a 50 wide thumb, 75 from the left.
        part.x = r.x + (r.width - part.width) * v;
    } else {
        part.height = r.height * barSize_;
        part.y = r.y + (r.height - part.height) * v;
    }
    int w = Mathf::RoundToInt(part.width), h = Mathf::RoundToInt(part.height);
    fg->SetDimensions(w, h);
    Vector2 po = fg->PivotOffset();
    Vector3 p = fg->transform()->LocalPosition();
    fg->transform()->SetLocalPosition({part.x + po.x * w, part.y + po.y * h, p.z});
}

float UIScrollBar::TouchValue() const {
    float along = ScreenToValue(UICamera::lastTouchPosition);
    // A full-length thumb has no room to slide, and the division below would be by zero.
    if (barSize_ >= 1) return 0;
    return Mathf::Clamp01((along - barSize_ * 0.5f) / (1 - barSize_));
}

void UIScrollBar::OnPress(bool pressed) {
    if (pressed && Enabled()) SetValue(TouchValue());
}

void UIScrollBar::OnDrag(Vector2) {
    if (Enabled()) SetValue(TouchValue());
}

}  // namespace engine
