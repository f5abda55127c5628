/*
 * Scrolls by moving the panel's object, and keeps momentum, springs and scroll bars in step.
 * Press, Drag and Scroll turn input into offsets or momentum, LateUpdate spends the momentum, and
 * MoveRelative carries out the moves made here. RestrictWithinBounds corrects content that left
 * the region, at once or through SpringPanel. Bars work both ways: UpdateScrollbars writes the
 * position to them and OnScrollBarChanged reads it back through SetDragAmount, with updatingBars_
 * stopping the two from feeding each other.
 */
#include "platform/ui/UIScrollView.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/tweens/SpringPanel.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UITools.h"

namespace engine {

UIPanel* UIScrollView::Panel() const { return GetComponent<UIPanel>(); }

Bounds UIScrollView::GetBounds() const { return UITools::CalculateRelativeWidgetBounds(transform(), transform()); }

Vector3 UIScrollView::FilterAxes(Vector3 v) const {
    if (movement == Movement::Horizontal) v.y = 0;
    if (movement == Movement::Vertical) v.x = 0;
    v.z = 0;
    return v;
}

bool UIScrollView::ShouldMove() const {
    if (!disableDragIfFits) return true;
    UIPanel* panel = Panel();
    if (!panel) return true;
    Bounds b = GetBounds();
    Vector2 view = panel->GetViewSize();
    // The half unit absorbs rounding: content 400.4 wide in a 400 wide view still counts as
    // fitting.
    bool h = movement != Movement::Vertical && b.size().x > view.x + 0.5f;
    bool v = movement != Movement::Horizontal && b.size().y > view.y + 0.5f;
    return h || v;
}

void UIScrollView::Start() { UpdateScrollbars(); }

void UIScrollView::BindBars() {
    // Bars set after the view started are picked up here; a bar replaced loses the view's handler.
    Ref<UIScrollView> self(this);
    auto bind = [&](Ref<UIProgressBar>& bound, int& id, UIProgressBar* now) {
        // This runs every frame, so an unchanged bar must leave here or it would collect one
        // handler after another.
        if (bound.Get() == now) return;
        if (UIProgressBar* old = bound.Get()) old->onChange.Remove(id);
        bound = now;
        // The handler keeps a Ref and checks it on each call, because the bar may outlive the
        // view.
        id = now ? now->onChange.Add([self] {
            if (auto* sv = self.Get()) sv->OnScrollBarChanged();
        })
                 : 0;
    };
    bind(boundH_, boundHId_, horizontalScrollBar.Get());
    bind(boundV_, boundVId_, verticalScrollBar.Get());
}

void UIScrollView::OnDisable() {
    pressed_ = dragging_ = false;
    currentMomentum = {};
}

void UIScrollView::MoveRelative(Vector3 offset) {
    offset.z = 0;
    transform()->SetLocalPosition(transform()->LocalPosition() + offset);
    if (UIPanel* panel = Panel()) {
        Vector2 co = panel->ClipOffset();
        panel->SetClipOffset({co.x - offset.x, co.y - offset.y});
    }
    UpdateScrollbars();
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    UIPanel* panel = Panel();
    if (!panel || !panel->ConstrainsContent()) return false;
    Bounds b = GetBounds();
    Vector3 fix = FilterAxes(panel->CalculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y}));
    // Compares squares, so corrections shorter than 0.1 units are ignored and reported as no
    // correction.
    if (fix.SqrMagnitude() < 0.01f) return false;
    if (instant) {
        MoveRelative(fix);
        currentMomentum = {};
    } else {
        // SpringPanel takes the corrected position, not the offset. The content is still outside
        // when this returns true.
        SpringPanel::Begin(gameObject(), transform()->LocalPosition() + fix, 13);
    }
    return true;
}

void UIScrollView::Press(bool isPressed) {
    if (!IsActiveAndEnabled()) return;
    if (isPressed) {
        // A spring still running would pull the content away from the finger.
        if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
        currentMomentum = {};
        pressed_ = true;
        dragging_ = false;
        lastScreen_ = UICamera::lastTouchPosition;
        return;
    }
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        onDragFinished.Raise();
    }
    // Momentum alone gets no correction on release, None is corrected at once and
    // MomentumAndSpring by a spring. After a correction the momentum is dropped so the glide
    // doesn't work against it.
    if (restrictWithinPanel && dragEffect != DragEffect::Momentum && RestrictWithinBounds(dragEffect == DragEffect::None))
        currentMomentum = {};
}

void UIScrollView::Drag() {
    if (!pressed_ || !IsActiveAndEnabled() || !ShouldMove()) return;
    if (!dragging_) {
        dragging_ = true;
        onDragStarted.Raise();
    }
    Vector2 now = UICamera::lastTouchPosition;
    const UICamera* cam = UICamera::FindCameraForLayer(gameObject()->Layer());
    // Taking the difference in world space and then in the parent's space makes the content follow
    // the finger whatever the UI's scale.
    Vector3 world = UICamera::ScreenToWorld(cam, now) - UICamera::ScreenToWorld(cam, lastScreen_);
    // Stored before the zero check below, so movement along a locked axis doesn't pile up for a
    // later call.
    lastScreen_ = now;
    Transform* parent = transform()->Parent();
    Vector3 offset = FilterAxes(parent ? parent->WorldToLocalMatrix().MultiplyVector(world) : world);
    if (offset.SqrMagnitude() == 0) return;
    // Past the region's edge the content follows the finger at half speed.
    if (restrictWithinPanel && dragEffect != DragEffect::None) {
        if (UIPanel* panel = Panel(); panel && panel->ConstrainsContent()) {
            Bounds b = GetBounds();
            Vector3 fix = panel->CalculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
            if (fix.x != 0) offset.x *= 0.5f;
            if (fix.y != 0) offset.y *= 0.5f;
        }
    }
    MoveRelative(offset);
    // Half of the old momentum stays and the new offset is blended in. With momentumAmount 35,
    // steady offsets of 10 add 17.5 each and approach 35, leaving aside the decay in LateUpdate.
    currentMomentum = currentMomentum * 0.5f + offset * (momentumAmount * 0.05f);
    if (restrictWithinPanel && dragEffect == DragEffect::None) RestrictWithinBounds(true);
}

void UIScrollView::Scroll(float delta) {
    if (!IsActiveAndEnabled() || delta == 0 || !ShouldMove()) return;
    if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
    // Unrestricted views scroll vertically here. The push becomes distance to glide, so a delta of
    // 1 at factor 40 adds 40 units.
    Vector3 push = movement == Movement::Horizontal ? Vector3{-delta, 0, 0} : Vector3{0, -delta, 0};
    currentMomentum += push * scrollWheelFactor;
}

void UIScrollView::LateUpdate() {
    // Repeated each frame because the content's size, or its position under a spring, can change
    // without MoveRelative.
    UpdateScrollbars();
    float dt = Time::UnscaledDeltaTime();
    if (pressed_) {
        // Holding still lets the glide die away, so a stop before the release doesn't fling.
        currentMomentum = currentMomentum * std::exp(-10.0f * dt);
        return;
    }
    if (currentMomentum.SqrMagnitude() > 0.0001f) {
        moving_ = true;
        // Each frame covers a share of what is left, so the total glide doesn't depend on the
        // frame rate. At 60 frames a second the share is about 0.14: of 100 units, 14 are moved
        // and 86 remain.
        Vector3 step = currentMomentum * (1.0f - std::exp(-9.0f * dt));
        currentMomentum -= step;
        MoveRelative(step);
        if (restrictWithinPanel && RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring)) currentMomentum = {};
        return;
    }
    currentMomentum = {};
    auto* spring = GetComponent<SpringPanel>();
    // Only a glide sets moving_, and the event waits until a spring that followed it has finished
    // too.
    if (moving_ && !(spring && spring->Enabled())) {
        moving_ = false;
        onStoppedMoving.Raise();
    }
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    UIPanel* panel = Panel();
    if (!panel) return;
    Bounds b = GetBounds();
    Vector4 cr = panel->FinalClipRegion();
    float hw = cr.z * 0.5f, hh = cr.w * 0.5f;
    Vector3 offset{};
    if (movement != Movement::Vertical) {
        // `want` is the content point to bring to the region's centre. For content from 0 to 1000
        // in a 400 wide view, x 0.5 gives 500, between the limits 200 and 800. Content that fits
        // is aligned to its left edge.
        float want = b.size().x > cr.z ? Mathf::Lerp(b.min().x + hw, b.max().x - hw, x) : b.min().x + hw;
        offset.x = cr.x - want;
    }
    if (movement != Movement::Horizontal) {
        // Runs from the maximum down because y points up while 0 means the top.
        float want = b.size().y > cr.w ? Mathf::Lerp(b.max().y - hh, b.min().y + hh, y) : b.max().y - hh;
        offset.y = cr.y - want;
    }
    bool keep = updatingBars_;
    // With updateScrollbars false, the flag makes the UpdateScrollbars call in MoveRelative return
    // early. The earlier state is restored afterwards, since a caller may have set it.
    updatingBars_ = !updateScrollbars;
    MoveRelative(offset);
    updatingBars_ = keep;
}

void UIScrollView::ResetPosition() {
    currentMomentum = {};
    SetDragAmount(0, 0, true);
}

void UIScrollView::UpdateScrollbars() {
    if (updatingBars_) return;
    BindBars();
    UIPanel* panel = Panel();
    if (!panel || (!horizontalScrollBar && !verticalScrollBar)) return;
    Bounds b = GetBounds();
    Vector4 cr = panel->FinalClipRegion();
    updatingBars_ = true;
    auto apply = [](UIProgressBar* bar, float content, float view, float scrolled) {
        if (!bar) return;
        float range = content - view;
        // Content 1000 in a view of 400, scrolled by 150, gives 150 / 600 = 0.25 and a thumb of
        // 0.4. Content that fits gives 0, which also avoids dividing by zero.
        bar->SetValueSilently(range > 0 ? scrolled / range : 0);
        if (auto* sb = dynamic_cast<UIScrollBar*>(bar)) sb->SetBarSize(content > 0 ? Mathf::Clamp01(view / content) : 1);
    };
    apply(horizontalScrollBar.Get(), b.size().x, cr.z, (cr.x - cr.z * 0.5f) - b.min().x);
    apply(verticalScrollBar.Get(), b.size().y, cr.w, b.max().y - (cr.y + cr.w * 0.5f));
    updatingBars_ = false;
}

void UIScrollView::OnScrollBarChanged() {
    if (updatingBars_) return;
    float x = horizontalScrollBar ? horizontalScrollBar->Value() : 0;
    float y = verticalScrollBar ? verticalScrollBar->Value() : 0;
    SetDragAmount(x, y, false);
}

}  // namespace engine
