/*
 * Setters store first, then call ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

// Box gets half extents: size 1 becomes 0.5 per axis.
PhysicsShape BoxCollider::LocalShape() const { return PhysicsShape::Box(size_ * 0.5f, center_); }

}  // namespace engine
