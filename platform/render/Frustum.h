#pragma once
// The six planes of a view-projection matrix, for culling boxes.
#include "platform/core/Math.h"

namespace engine {

class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);
    // True when some part of the box may be inside (conservative at the corners).
    bool Intersects(const Bounds& box) const;
    bool Contains(Vector3 point) const;

    // A box in world space enclosing a local box under a transform.
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

private:
    Vector4 planes_[6];  // inside where dot(n, p) + w >= 0
};

}  // namespace engine
