/*
 * Fits the object to the screen's shape, checking again on every update so that a resized screen
 * is followed.
 */
#include "popups/layout/UIHorizontalScale.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

float UIHorizontalScale::Factor(float screenAspect) const {
    const float design = aspectX / aspectY;
    // For a 4:3 design on a square screen, 1 / 1.333 gives 0.75.
    return design > screenAspect ? screenAspect / design : 1.0f;
}

void UIHorizontalScale::Apply() {
    if (!cachedTransform) cachedTransform = transform();
    engine::Transform* t = cachedTransform.Get();
    if (!t || engine::Screen::Height() <= 0) return;
    const float factor = Factor(static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()));
    const engine::Vector3 scale = t->LocalScale();
    // Skips writing the transform on frames where the scale already fits.
    if (scale.x == factor && scale.y == factor) return;
    t->SetLocalScale({factor, factor, factor});
}
