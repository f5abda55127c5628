/*
 * Sets the value from the touch position on a press and on each drag while the slider is enabled.
 */
#include "platform/ui/UISlider.h"

#include "platform/ui/UICamera.h"

namespace engine {

void UISlider::OnPress(bool pressed) {
    if (pressed && Enabled()) SetValue(ScreenToValue(UICamera::lastTouchPosition));
}

void UISlider::OnDrag(Vector2) {
    if (Enabled()) SetValue(ScreenToValue(UICamera::lastTouchPosition));
}

}  // namespace engine
