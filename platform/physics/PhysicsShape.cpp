/*
 * Builds plain shape descriptions and scales them. The makers fill in the fields their kind uses
 * and leave the rest at their defaults.
 */
#include "platform/physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

PhysicsShape PhysicsShape::Box(Vector3 halfExtents, Vector3 center) {
    PhysicsShape s;
    s.kind = Kind::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

PhysicsShape PhysicsShape::Sphere(float radius, Vector3 center) {
    PhysicsShape s;
    s.kind = Kind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

PhysicsShape PhysicsShape::Capsule(float radius, float height, int axis, Vector3 center) {
    PhysicsShape s;
    s.kind = Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = std::clamp(axis, 0, 2);
    s.center = center;
    return s;
}

PhysicsShape PhysicsShape::Cylinder(float radius, float height, int axis, Vector3 center) {
    // Goes through Capsule to share its clamping of the axis to 0..2, which Scaled relies on for
    // indexing.
    PhysicsShape s = Capsule(radius, height, axis, center);
    s.kind = Kind::Cylinder;
    return s;
}

PhysicsShape PhysicsShape::ConvexHull(std::vector<Vector3> points, Vector3 center) {
    PhysicsShape s;
    s.kind = Kind::ConvexHull;
    s.points = std::move(points);
    s.center = center;
    return s;
}

PhysicsShape PhysicsShape::Scaled(Vector3 scale) const {
    Vector3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    PhysicsShape s = *this;
    // The centre takes the signed scale, so a mirrored transform moves it to the other side, while
    // sizes use the absolute values.
    s.center = Vector3::Scale(center, scale);
    switch (kind) {
        case Kind::Box:
            s.halfExtents = Vector3::Scale(halfExtents, a);
            break;
        case Kind::Sphere:
            s.radius = radius * std::max({a.x, a.y, a.z});
            break;
        case Kind::Capsule:
        case Kind::Cylinder: {
            // The two axes other than the shape's own: with axis 1 and scale (2, 3, 4), radius 0.5
            // becomes 2 and height 1 becomes 3.
            float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            s.radius = radius * across;
            s.height = height * a[axis];
            break;
        }
        case Kind::ConvexHull:
            // Signed scale again, so a hull is really mirrored.
            for (Vector3& p : s.points) p = Vector3::Scale(p, scale);
            break;
    }
    return s;
}

}  // namespace engine
