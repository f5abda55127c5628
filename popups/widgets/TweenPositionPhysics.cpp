/*
 * Each step blends from and to, and SetValue sends the result to a rigid body, the plain transform
 * or an anchored rect. World space rules out the rect path.
 */
#include "popups/widgets/TweenPositionPhysics.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UIRect.h"

void TweenPositionPhysics::Awake() { mRect = GetComponent<engine::UIRect>(); }

engine::Transform* TweenPositionPhysics::cachedTransform() {
    if (!mTrans) mTrans = transform();
    return mTrans.Get();
}

engine::Vector3 TweenPositionPhysics::value() {
    engine::Transform* t = cachedTransform();
    return worldSpace ? t->Position() : t->LocalPosition();
}

void TweenPositionPhysics::SetValue(engine::Vector3 v) {
    engine::Transform* t = cachedTransform();
    engine::UIRect* rect = mRect.Get();
    if (!rect || !rect->IsAnchored() || worldSpace) {
        // The body needs a world position, so a local one goes through the parent: under an
        // unturned, unscaled parent at x 10, local x 5 becomes 15.
        engine::Vector3 world = worldSpace || !t->Parent() ? v : t->Parent()->TransformPoint(v);
        if (auto* body = GetComponent<engine::Rigidbody>())
            body->MovePosition(world);
        else
            t->SetPosition(world);  // no body to move: place the object itself
        return;
    }
    engine::Vector3 local = t->LocalPosition();
    // Move takes an offset: from x 20 to x 50 it gets 30. Z stays as it is.
    rect->Move({v.x - local.x, v.y - local.y, 0});
}
