#pragma once
// A cylinder collider as Bullet sees it: a many-sided convex prism (which rests on boxes at
// the fixed step where Bullet's round cylinder sinks), that still knows the round cylinder it
// stands for, so coin contacts can be worked out on the true shape.
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

namespace engine {

class CoinShape : public btConvexHullShape {
public:
    // The outer size is the one given; the prism's corners are pulled in by the margin.
    CoinShape(float radius, float height, int axis, int sides, float margin);

    float Radius() const { return radius_; }
    float HalfHeight() const { return halfHeight_; }
    int Axis() const { return axis_; }
    // Radius of the sphere around the centre that holds the coin.
    float BoundingRadius() const { return bounding_; }

    // The coin behind a Bullet shape, or null for any other shape.
    static const CoinShape* Of(const btCollisionShape* shape);

private:
    float radius_;
    float halfHeight_;
    int axis_;
    float bounding_;
};

}  // namespace engine
