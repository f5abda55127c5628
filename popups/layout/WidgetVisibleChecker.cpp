/*
 * Polls the widget on each fixed step and brings the child's own active flag in line with it; no
 * widget counts as not visible.
 */
#include "popups/layout/WidgetVisibleChecker.h"

void WidgetVisibleChecker::FixedUpdate() {
    engine::GameObject* c = child.Get();
    if (!c) return;
    const engine::UIWidget* w = widget.Get();
    const bool visible = w && w->IsVisible();
    if (c->ActiveSelf() != visible) c->SetActive(visible);
}
