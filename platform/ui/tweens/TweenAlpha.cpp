/*
 * Fades the alpha of the widget or panel on the tween's object.
 */
#include "platform/ui/tweens/TweenAlpha.h"

#include "platform/ui/UIRect.h"

namespace engine {

float TweenAlpha::Value() const {
    auto* rect = gameObject()->GetComponent<UIRect>();
    return rect ? rect->Alpha() : 1.0f;
}

void TweenAlpha::SetValue(float alpha) {
    if (auto* rect = gameObject()->GetComponent<UIRect>()) rect->SetAlpha(alpha);
}

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
    auto* t = Tweener::Begin<TweenAlpha>(go, duration);
    if (!t) return nullptr;
    // Starting from the present alpha avoids a jump when a fade is interrupted. Both ends must be
    // set before the instant case below uses them.
    t->from = t->Value();
    t->to = alpha;
    t->JumpToEndIfInstant(duration);
    return t;
}

}  // namespace engine
