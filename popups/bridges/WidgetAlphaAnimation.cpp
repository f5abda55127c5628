/*
 * Looks the widget up once in Awake and first writes alpha in LateUpdate, not on enabling.
 */
#include "popups/bridges/WidgetAlphaAnimation.h"

#include "platform/engine/GameObject.h"

void WidgetAlphaAnimation::Awake() { widget = GetComponent<engine::UIWidget>(); }

void WidgetAlphaAnimation::LateUpdate() {
    if (auto* target = widget.Get()) target->SetAlpha(alpha);
}
