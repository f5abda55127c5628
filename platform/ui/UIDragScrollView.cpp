/*
 * Forwards press, drag and scroll only while active and enabled, because the camera also notifies
 * disabled handlers; a parent scroll view is looked up at the first touch that needs it and then
 * kept.
 */
#include "platform/ui/UIDragScrollView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UIScrollView.h"

namespace engine {

UIScrollView* UIDragScrollView::Find() {
    if (!scrollView) scrollView = GetComponentInParent<UIScrollView>();
    return scrollView.Get();
}

void UIDragScrollView::OnPress(bool pressed) {
    if (!IsActiveAndEnabled()) return;
    if (auto* sv = Find()) sv->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2) {
    if (!IsActiveAndEnabled()) return;
    if (auto* sv = Find()) sv->Drag();
}

void UIDragScrollView::OnScroll(float delta) {
    if (!IsActiveAndEnabled()) return;
    if (auto* sv = Find()) sv->Scroll(delta);
}

}  // namespace engine
