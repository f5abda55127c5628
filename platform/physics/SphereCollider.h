/*
 * Describes a sphere by centre and radius, and turns the two into a PhysicsShape whenever
 * LocalShape is asked for one.
 */
#pragma once
// A sphere collider.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    PhysicsShape LocalShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
