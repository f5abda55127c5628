/*
 * Looks up the other side's Rigidbody, object and transform through its collider at the time of
 * the call, giving null without a collider.
 */
#include "platform/physics/Collision.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace engine {

Rigidbody* Collision::rigidbody() const { return collider_ ? collider_->attachedRigidbody() : nullptr; }

GameObject* Collision::gameObject() const { return collider_ ? collider_->gameObject() : nullptr; }

Transform* Collision::transform() const { return collider_ ? collider_->transform() : nullptr; }

}  // namespace engine
