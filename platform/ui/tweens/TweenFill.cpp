/*
 * Animates the fill amount of the object's UIBasicSprite. With no sprite, reading gives 1 and
 * writing does nothing.
 */
#include "platform/ui/tweens/TweenFill.h"

#include "platform/ui/UIBasicSprite.h"

namespace engine {

float TweenFill::Value() const {
    auto* s = gameObject()->GetComponent<UIBasicSprite>();
    return s ? s->FillAmount() : 1.0f;
}

void TweenFill::SetValue(float amount) {
    if (auto* s = gameObject()->GetComponent<UIBasicSprite>()) s->SetFillAmount(amount);
}

TweenFill* TweenFill::Begin(GameObject* go, float duration, float amount) {
    auto* t = Tweener::Begin<TweenFill>(go, duration);
    if (!t) return nullptr;
    // Starts from the present fill, so a half-full sprite grows from 0.5.
    t->from = t->Value();
    t->to = amount;
    t->JumpToEndIfInstant(duration);
    return t;
}

}  // namespace engine
