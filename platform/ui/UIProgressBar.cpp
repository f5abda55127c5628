/*
 * Turns a value from 0 to 1 into the look of a bar and a screen point back into a value. Both
 * setters snap the value and go through ForceUpdate, which fills or resizes the foreground and
 * places the thumb; SetValue also notifies listeners when the value changes. The foreground's full
 * rectangle is remembered on first need, and later resizes are measured from it.
 */
#include "platform/ui/UIProgressBar.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/UIBasicSprite.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UiAnimatedProperties.h"

namespace engine {

// Clips can drive the toolkit's properties once any of its animatable parts exists.
UIProgressBar::UIProgressBar() { UiAnimatedProperties::Register(); }

float UIProgressBar::Snap(float v) const {
    v = Mathf::Clamp01(v);
    if (numberOfSteps > 1) {
        // Steps count both ends, so 5 steps lie 0.25 apart: 0.6 * 4 = 2.4 rounds to 2 and gives
        // 0.5.
        float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void UIProgressBar::SetValueSilently(float v) {
    value_ = Snap(v);
    ForceUpdate();
}

void UIProgressBar::SetValue(float v) {
    v = Snap(v);
    // Compared after snapping, so a drag that stays within one step notifies nobody.
    if (v == value_) return;
    value_ = v;
    ForceUpdate();
    // current is shared by all bars, so a value set from inside a handler, on this bar or another,
    // is stored and shown but raises no nested notification.
    if (current) return;
    current = this;
    // Clears current on leaving the function, even if a handler throws.
    struct Clear {
        ~Clear() { UIProgressBar::current = nullptr; }
    } clear;
    onChange.Execute();
}

void UIProgressBar::Start() { ForceUpdate(); }

Rect UIProgressBar::FullRect() {
    UIWidget* fg = foregroundWidget.Get();
    // Captured once, because ForceUpdate shrinks this very widget. Measured anew each time, a
    // width of 200 at value 0.5 would become 100, then 50. It is in the parent's space.
    if (!haveFull_ && fg) {
        haveFull_ = true;
        Rect r = fg->LocalRect();
        Vector3 p = fg->transform()->LocalPosition();
        full_ = {p.x + r.x, p.y + r.y, r.width, r.height};
    }
    return full_;
}

void UIProgressBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget.Get();
    if (fg) {
        auto* sprite = dynamic_cast<UIBasicSprite*>(fg);
        if (sprite && sprite->GetType() == UIBasicSprite::Type::Filled) {
            // Other fill directions keep their own direction and inversion; only the amount is
            // set.
            if (sprite->GetFillDirection() == UIBasicSprite::FillDirection::Horizontal ||
                sprite->GetFillDirection() == UIBasicSprite::FillDirection::Vertical) {
                sprite->SetFillDirection(IsHorizontal() ? UIBasicSprite::FillDirection::Horizontal
                                                        : UIBasicSprite::FillDirection::Vertical);
                sprite->SetInvert(IsInverted());
            }
            sprite->SetFillAmount(value_);
        } else {
            // Cut the full rectangle down to the value, keeping the side the bar fills from.
            Rect f = FullRect();
            Rect part = f;
            if (IsHorizontal()) {
                part.width = f.width * value_;
                // Inverted bars keep the far side fixed: a width of 200 from x 0 at value 0.25
                // becomes 50 wide from x 150.
                if (IsInverted()) part.x = f.xMax() - part.width;
            } else {
                part.height = f.height * value_;
                if (IsInverted()) part.y = f.yMax() - part.height;
            }
            Vector2 po = fg->PivotOffset();
            int w = Mathf::RoundToInt(part.width), h = Mathf::RoundToInt(part.height);
            fg->SetDimensions(w, h);
            Vector3 p = fg->transform()->LocalPosition();
            // The position is that of the pivot, so the pivot's share of the size is added: a
            // centred pivot on a part 50 wide from x 0 sits at 25.
            fg->transform()->SetLocalPosition({part.x + po.x * w, part.y + po.y * h, p.z});
        }
    }
    if (Transform* t = thumb.Get()) {
        // The background is preferred because a resized foreground no longer spans the whole
        // track.
        UIWidget* along = backgroundWidget.Get() ? backgroundWidget.Get() : fg;
        if (along) {
            auto c = along->WorldCorners();
            float v = IsInverted() ? 1 - value_ : value_;
            // The ends of the track are the midpoints of its left and right sides, or of its
            // bottom and top.
            Vector3 a = IsHorizontal() ? (c[0] + c[1]) * 0.5f : (c[0] + c[3]) * 0.5f;
            Vector3 b = IsHorizontal() ? (c[2] + c[3]) * 0.5f : (c[1] + c[2]) * 0.5f;
            Vector3 p = a + (b - a) * v;
            t->SetPosition({p.x, p.y, t->Position().z});
        }
    }
}

float UIProgressBar::ScreenToValue(Vector2 screen) const {
    UIWidget* along = backgroundWidget.Get() ? backgroundWidget.Get() : foregroundWidget.Get();
    if (!along) return value_;
    const UICamera* cam = UICamera::FindCameraForLayer(along->gameObject()->Layer());
    Vector3 world = UICamera::ScreenToWorld(cam, screen, along->transform()->Position().z);
    Vector3 local = along->transform()->InverseTransformPoint(world);
    Rect r = along->LocalRect();
    // With r.x at -100 and a width of 200, a local x of 50 gives 0.75, or 0.25 when inverted. A
    // track without size gives 0 before inversion. The result isn't snapped; the setters do that.
    float v = IsHorizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    return Mathf::Clamp01(IsInverted() ? 1 - v : v);
}

}  // namespace engine
