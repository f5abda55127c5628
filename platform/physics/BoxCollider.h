#pragma once
// A box collider: centre and size in the object's frame.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);
    PhysicsShape LocalShape() const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
