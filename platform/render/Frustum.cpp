/*
 * Turns a view-projection matrix into six planes and tests boxes and points against them. The
 * planes aren't normalised: the tests use the sign alone, so the values are no true distances.
 */
#include "platform/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    // Rows of the clip matrix: each plane is row 3 plus or minus rows 0, 1, 2 (GL clip space).
    auto row = [&](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto plus = [](Vector4 a, Vector4 b) { return Vector4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; };
    auto minus = [](Vector4 a, Vector4 b) { return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; };
    // A point is inside the left edge when clip.x >= -clip.w, which is dot(r3 + r0, p) >= 0; the
    // other five follow the same way.
    planes_[0] = plus(r3, r0);
    planes_[1] = minus(r3, r0);
    planes_[2] = plus(r3, r1);
    planes_[3] = minus(r3, r1);
    planes_[4] = plus(r3, r2);
    planes_[5] = minus(r3, r2);
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const auto& p : planes_) {
        // The box corner farthest along the plane's normal.
        float reach = box.extents.x * std::fabs(p.x) + box.extents.y * std::fabs(p.y) + box.extents.z * std::fabs(p.z);
        float centre = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        // Being wholly outside one plane is enough: centre -3 and reach 2 give -1, so the box is
        // culled.
        if (centre + reach < 0) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 q) const {
    for (const auto& p : planes_)
        if (p.x * q.x + p.y * q.y + p.z * q.z + p.w < 0) return false;
    return true;
}

Bounds Frustum::TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    // The centre takes the full transform, the extents the absolute matrix entries: half sizes of
    // 0.5 turned 45 degrees about y become 0.707 in x and z.
    out.center = m.MultiplyPoint(local.center);
    for (int r = 0; r < 3; ++r)
        out.extents[r] = std::fabs(m.at(r, 0)) * local.extents.x + std::fabs(m.at(r, 1)) * local.extents.y +
                         std::fabs(m.at(r, 2)) * local.extents.z;
    return out;
}

}  // namespace engine
