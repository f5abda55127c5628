#pragma once
// What a collider looks like, in the body's local frame. Plain data: the world turns it into
// a Bullet shape with the margins of its settings.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct PhysicsShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder, ConvexHull };

    Kind kind = Kind::Box;
    Vector3 center;                           // offset from the body's origin
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};    // box
    float radius = 0.5f;                      // sphere, capsule, cylinder
    float height = 1.0f;                      // capsule (end to end), cylinder
    int axis = 1;                             // capsule and cylinder axis: 0 x, 1 y, 2 z
    std::vector<Vector3> points;              // convex hull

    static PhysicsShape Box(Vector3 halfExtents, Vector3 center = {});
    static PhysicsShape Sphere(float radius, Vector3 center = {});
    static PhysicsShape Capsule(float radius, float height, int axis = 1, Vector3 center = {});
    static PhysicsShape Cylinder(float radius, float height, int axis = 1, Vector3 center = {});
    static PhysicsShape ConvexHull(std::vector<Vector3> points, Vector3 center = {});

    // Scales the shape as a transform's scale would (spheres and capsules take the largest
    // factor across their axis, as round shapes cannot stretch).
    PhysicsShape Scaled(Vector3 scale) const;
};

}  // namespace engine
