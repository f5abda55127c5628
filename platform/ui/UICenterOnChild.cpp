/*
 * Centring works in two steps: Recenter picks the active child with the smallest squared world
 * distance to the clip region's middle, and CenterOn starts a SpringPanel that moves the panel,
 * not the child, until that child lies there. Both go through ScrollView, which finds the scroll
 * view on first use and subscribes Recenter to the end of its drags. Without a scroll view or
 * panel nothing moves.
 */
#include "platform/ui/UICenterOnChild.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/tweens/SpringPanel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"

namespace engine {

UIScrollView* UICenterOnChild::ScrollView() {
    if (!scrollView_) {
        scrollView_ = GetComponentInParent<UIScrollView>();
        if (UIScrollView* sv = scrollView_.Get()) {
            // The callback goes through a Ref and tests it, as the scroll view's event could
            // outlive this component.
            Ref<UICenterOnChild> self(this);
            dragFinished_ = sv->onDragFinished.Subscribe([self] {
                if (auto* c = self.Get(); c && c->IsActiveAndEnabled()) c->Recenter();
            });
        }
    }
    return scrollView_.Get();
}

void UICenterOnChild::OnEnable() { ScrollView(); }

void UICenterOnChild::Start() { Recenter(); }

void UICenterOnChild::Recenter() {
    UIScrollView* sv = ScrollView();
    UIPanel* panel = sv ? sv->Panel() : nullptr;
    if (!panel) return;
    Vector4 cr = panel->FinalClipRegion();
    Vector3 middle = panel->transform()->TransformPoint({cr.x, cr.y, 0});
    Transform* best = nullptr;
    float bestDistance = 1e30f;
    for (Transform* child : transform()->Children()) {
        if (!child->gameObject()->ActiveInHierarchy()) continue;
        float d = (child->Position() - middle).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = child;
        }
    }
    if (best) CenterOn(best);
}

void UICenterOnChild::CenterOn(Transform* target) {
    UIScrollView* sv = ScrollView();
    UIPanel* panel = sv ? sv->Panel() : nullptr;
    if (!panel || !target) return;
    Vector4 cr = panel->FinalClipRegion();
    Transform* pt = panel->transform();
    // Where the target sits relative to the region's middle, in the panel's space.
    Vector3 local = pt->InverseTransformPoint(target->Position());
    // With the region's middle at x 100 and the target at 300, the offset is 200 and the panel's
    // spring target is 200 lower in x.
    Vector3 offset{local.x - cr.x, local.y - cr.y, 0};
    if (sv->movement == UIScrollView::Movement::Horizontal) offset.y = 0;
    if (sv->movement == UIScrollView::Movement::Vertical) offset.x = 0;
    // Leftover drag momentum would work against the spring.
    sv->currentMomentum = {};
    centered_ = target->gameObject();
    auto* spring = SpringPanel::Begin(panel->gameObject(), pt->LocalPosition() - offset, springStrength);
    spring->onFinished = onFinished;
    if (onCenter) onCenter(target->gameObject());
}

}  // namespace engine
