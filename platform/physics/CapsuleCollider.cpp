/*
 * Builds the capsule afresh from the base class's current values.
 */
#include "platform/physics/CapsuleCollider.h"

namespace engine {

PhysicsShape CapsuleCollider::LocalShape() const {
    return PhysicsShape::Capsule(Radius(), Height(), Direction(), Center());
}

}  // namespace engine
