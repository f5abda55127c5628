/*
 * Animates a widget's width in whole units; with no widget, reading gives 0 and writing does
 * nothing.
 */
#include "platform/ui/tweens/TweenWidth.h"

#include "platform/ui/UIWidget.h"

namespace engine {

int TweenWidth::Value() const {
    auto* w = gameObject()->GetComponent<UIWidget>();
    return w ? w->Width() : 0;
}

void TweenWidth::SetValue(int width) {
    if (auto* w = gameObject()->GetComponent<UIWidget>()) w->SetWidth(width);
}

void TweenWidth::OnUpdate(float f, bool) {
    // Blended as floats and rounded only at the end: from 100 to 105 at 0.25 is 101.25, set as
    // 101.
    SetValue(Mathf::RoundToInt(Mathf::LerpUnclamped(static_cast<float>(from), static_cast<float>(to), f)));
}

TweenWidth* TweenWidth::Begin(GameObject* go, float duration, int width) {
    auto* t = Tweener::Begin<TweenWidth>(go, duration);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = width;
    t->JumpToEndIfInstant(duration);
    return t;
}

}  // namespace engine
