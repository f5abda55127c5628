/*
 * Starts a scale tween from the object's present local scale; a duration tweened instantly jumps
 * to the end.
 */
#include "platform/ui/tweens/TweenScale.h"

namespace engine {

TweenScale* TweenScale::Begin(GameObject* go, float duration, Vector3 scale) {
    auto* t = Tweener::Begin<TweenScale>(go, duration);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = scale;
    t->JumpToEndIfInstant(duration);
    return t;
}

}  // namespace engine
