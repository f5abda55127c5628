/*
 * Maps a value linearly to a whole sprite width: with limits 20 and 120, 0.5 gives 70.
 */
#include "popups/layout/UIHorizontallyScaleScrollBar.h"

#include "platform/core/Math.h"

void UIHorizontallyScaleScrollBar::SetValue(float v) {
    value = v;
    if (auto* sprite = target.Get())
        sprite->SetWidth(static_cast<int>(minXScale + engine::Mathf::Clamp01(v) * (maxXScale - minXScale)));
}
