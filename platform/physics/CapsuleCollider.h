#pragma once
// A capsule collider, 1 across and 2 high unless set.
#include "platform/physics/AxialCollider.h"

namespace engine {

class CapsuleCollider : public AxialCollider {
public:
    CapsuleCollider() : AxialCollider(0.5f, 2.0f) {}
    PhysicsShape LocalShape() const override;
};

}  // namespace engine
