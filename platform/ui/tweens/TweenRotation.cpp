/*
 * Turns an object locally, blending either Euler angles or quaternions.
 */
#include "platform/ui/tweens/TweenRotation.h"

namespace engine {

void TweenRotation::OnUpdate(float f, bool) {
    // From 350 to 10 degrees, Slerp turns 20 degrees forward; the angle-by-angle blend goes 340
    // degrees back through 180.
    if (quaternionLerp)
        SetValue(Quaternion::Slerp(Quaternion::Euler(from), Quaternion::Euler(to), f));
    else
        SetValue(Quaternion::Euler(Vector3::LerpUnclamped(from, to, f)));
}

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, Quaternion rotation) {
    auto* t = Tweener::Begin<TweenRotation>(go, duration);
    if (!t) return nullptr;
    t->from = t->Value().EulerAngles();
    t->to = rotation.EulerAngles();
    t->JumpToEndIfInstant(duration);
    return t;
}

}  // namespace engine
