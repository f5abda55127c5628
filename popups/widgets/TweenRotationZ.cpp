/*
 * Blends an angle and writes it as the local rotation, setting the X and Y angles to zero on each
 * update.
 */
#include "popups/widgets/TweenRotationZ.h"

void TweenRotationZ::OnUpdate(float f, bool) {
    // Plain numbers are blended, not the shortest turn: 350 to 10 goes back through 180.
    float angle = engine::Mathf::Lerp(from, to, f);
    SetRotation(engine::Quaternion::Euler({0, 0, angle}));
}

engine::Transform* TweenRotationZ::cachedTransform() {
    if (!mTrans) mTrans = transform();
    return mTrans.Get();
}

TweenRotationZ* TweenRotationZ::Begin(engine::GameObject* go, float duration, float rot) {
    auto* tween = Tweener::Begin<TweenRotationZ>(go, duration);
    if (!tween) return nullptr;
    tween->delay = 0;
    tween->from = tween->rotation().EulerAngles().z;
    tween->to = rot;
    tween->JumpToEndIfInstant(duration);
    return tween;
}
