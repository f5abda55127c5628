/*
 * Fades the colour of the object's UIWidget. With no widget, reading gives white and writing does
 * nothing.
 */
#include "platform/ui/tweens/TweenColor.h"

#include "platform/ui/UIWidget.h"

namespace engine {

Color TweenColor::Value() const {
    auto* w = gameObject()->GetComponent<UIWidget>();
    return w ? w->GetColor() : Color::white();
}

void TweenColor::SetValue(Color c) {
    if (auto* w = gameObject()->GetComponent<UIWidget>()) w->SetColor(c);
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, Color color) {
    auto* t = Tweener::Begin<TweenColor>(go, duration);
    if (!t) return nullptr;
    // The fade starts from the colour the widget has now.
    t->from = t->Value();
    t->to = color;
    t->JumpToEndIfInstant(duration);
    return t;
}

}  // namespace engine
