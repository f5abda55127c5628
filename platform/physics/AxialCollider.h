#pragma once
// Shared part of the round colliders laid along an axis (capsule, cylinder): centre, radius,
// height end to end and the axis (0 x, 1 y, 2 z).
#include "platform/physics/Collider.h"

namespace engine {

class AxialCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int direction);

protected:
    AxialCollider(float radius, float height) : radius_(radius), height_(height) {}

private:
    Vector3 center_;
    float radius_;
    float height_;
    int direction_ = 1;
};

}  // namespace engine
