/*
 * Holds the longer rotation and matrix routines: building a quaternion from a view direction,
 * inverting a matrix and making the two projections. Each works on its arguments alone and returns
 * a new value. The matrix functions start from a default Matrix4x4, which is the identity, and
 * rely on that for entries they don't write.
 */
#include "platform/core/Math.h"

namespace engine {

// Builds three perpendicular axes and converts that matrix to a quaternion. Forward (1,0,0) with
// up (0,1,0) gives r = (0,0,-1) and u = (0,1,0); the trace is 1, s is 2.828, and the result has y
// = w = 0.707, a quarter turn about y.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // Normalized returns zero for a very short vector, so there is no direction to look along.
    if (f.SqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Up parallel to forward gives a zero cross product; the x axis then stands in. Looking along
    // (0,1,0) gives r = (0,0,1) and u = (1,0,0).
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::right(), f).Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // In each branch s is four times the component set to 0.25 * s. Choosing a large component
    // keeps the square root and the divisions away from zero; a half turn has w = 0 and must use
    // one of the other branches.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion; fine for the handful of inversions a frame needs.
    const float* a = &m[0][0];
    float inv[16];
    // inv is the transposed cofactor matrix, not yet divided by the determinant. Indices run flat
    // through m, so a[4] is column 1, row 0; inversion commutes with transposition, so the same
    // formulas serve either storage order.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first four entries, reusing cofactors already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // A singular matrix, such as one with a zero scale on an axis, yields the identity instead of
    // infinities.
    if (std::fabs(det) < 1e-20f) return r;
    float* o = &r.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical angle: 90 degrees gives 1, so y = z lands on the top edge.
    float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    // View space looks down +z; map z in [near, far] to clip [-1, 1].
    r.at(2, 2) = (zFar + zNear) / (zFar - zNear);
    r.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Copies view z into w, which the later division uses to shrink distant things; the identity's
    // 1 at (3, 3) has to be cleared for that.
    r.at(3, 2) = 1.0f;
    r.at(3, 3) = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    // Scales each range to width 2, then shifts it to [-1, 1]. For l = 0 and rt = 800 the scale is
    // 0.0025 and the offset -1, so x = 800 gives 1. Opposite bounds must differ.
    r.at(0, 0) = 2.0f / (rt - l);
    r.at(1, 1) = 2.0f / (t - b);
    r.at(2, 2) = 2.0f / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

}  // namespace engine
