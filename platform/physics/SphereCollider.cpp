/*
 * Stores a sphere's centre and radius, calling ShapeChanged only after the new value is in place.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

PhysicsShape SphereCollider::LocalShape() const { return PhysicsShape::Sphere(radius_, center_); }

}  // namespace engine
