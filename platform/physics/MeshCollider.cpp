/*
 * Stores the points and has the body's shape rebuilt when they are replaced; without points a tiny
 * box stands in.
 */
#include "platform/physics/MeshCollider.h"

#include <utility>

namespace engine {

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

PhysicsShape MeshCollider::LocalShape() const {
    if (points_.empty()) return PhysicsShape::Box({0.05f, 0.05f, 0.05f});  // until it has a mesh
    return PhysicsShape::ConvexHull(points_);
}

}  // namespace engine
