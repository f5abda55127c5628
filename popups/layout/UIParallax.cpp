/*
 * Shifts each layer by the scroll view's current momentum, and leaves them all alone while there
 * is none.
 */
#include "popups/layout/UIParallax.h"

#include <algorithm>

void UIParallax::Update() {
    const auto* view = scrollView.Get();
    if (!view) return;
    const engine::Vector3 momentum = view->currentMomentum;
    if (momentum == engine::Vector3{}) return;
    for (const ParallaxLayer& layer : layers) {
        engine::Transform* t = layer.transform.Get();
        if (!t) continue;
        engine::Vector3 at = t->LocalPosition();
        // From -90, a momentum of -30 at factor 0.5 gives -105, which a minimum of -100 holds at
        // -100.
        at.x = std::min(std::max(at.x + momentum.x * layer.factor, layer.minLocalPositionX), layer.maxLocalPositionX);
        t->SetLocalPosition(at);
    }
}
