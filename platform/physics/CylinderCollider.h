#pragma once
// A flat cylinder, the coin (0.7 across, 0.1 thick unless set): built as a many-sided prism
// (see PhysicsSettings), which rests on boxes where a round cylinder sinks at the fixed step.
#include "platform/physics/AxialCollider.h"

namespace engine {

class CylinderCollider : public AxialCollider {
public:
    CylinderCollider() : AxialCollider(0.35f, 0.1f) {}
    PhysicsShape LocalShape() const override;
};

}  // namespace engine
