#pragma once
// What a behaviour is told about one contact: the other collider, the contact points with
// normals pointing toward the receiver, and the other's velocity relative to the receiver.
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsEvents.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
public:
    Collision(Collider* other, std::vector<ContactPoint> contacts, Vector3 relativeVelocity)
        : collider_(other), contacts_(std::move(contacts)), relativeVelocity_(relativeVelocity) {}

    Collider* collider() const { return collider_; }
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    Vector3 relativeVelocity() const { return relativeVelocity_; }

private:
    Collider* collider_;
    std::vector<ContactPoint> contacts_;
    Vector3 relativeVelocity_;
};

}  // namespace engine
