/*
 * Passes the collider's dimensions, axis and centre on as a cylinder shape.
 */
#include "platform/physics/CylinderCollider.h"

namespace engine {

PhysicsShape CylinderCollider::LocalShape() const {
    return PhysicsShape::Cylinder(Radius(), Height(), Direction(), Center());
}

}  // namespace engine
