/*
 * Moves an object in local or world space, going through the rect when a local move meets an
 * anchored widget.
 */
#include "platform/ui/tweens/TweenPosition.h"

#include "platform/ui/UIRect.h"

namespace engine {

Vector3 TweenPosition::Value() const { return worldSpace ? transform()->Position() : transform()->LocalPosition(); }

void TweenPosition::SetValue(Vector3 v) {
    if (worldSpace) {
        transform()->SetPosition(v);
        return;
    }
    auto* rect = gameObject()->GetComponent<UIRect>();
    // Move takes an offset, not a target: from x 10 to 25 it gets 15.
    if (rect && rect->IsAnchored())
        rect->Move(v - transform()->LocalPosition());
    else
        transform()->SetLocalPosition(v);
}

void TweenPosition::OnUpdate(float f, bool) { SetValue(from * (1.0f - f) + to * f); }

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vector3 position, bool ws) {
    auto* t = Tweener::Begin<TweenPosition>(go, duration);
    if (!t) return nullptr;
    // Set before Value(), which reads it to choose the space.
    t->worldSpace = ws;
    t->from = t->Value();
    t->to = position;
    t->JumpToEndIfInstant(duration);
    return t;
}

}  // namespace engine
