/*
 * Provides the arithmetic for placing, turning and projecting things. Quaternions and matrices act
 * on column vectors through operator*, so in a product the right-hand factor applies first. TRS
 * combines position, rotation and scale into a matrix, and the projections carry view space on to
 * clip space. Angles pass in and out in degrees and become radians inside. These are plain values
 * without shared state, and the rotation code expects unit quaternions.
 */
#pragma once
// Small value types shared by the whole platform layer: vectors, rotations, matrices, colours, rects.
// Left-handed like the phone engine: x right, y up, z forward (depth).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
// A NaN passes through, since both comparisons are false.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: a = 10, b = 0, v = 2.5 gives 0.75. Equal ends give 0 rather than
// a division by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Lands exactly on target once within maxDelta, so repeated steps don't overshoot. A negative
// maxDelta moves away from it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000, and has a floor of 1e-7 so numbers
    // near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}
// Floor rather than truncation keeps negative input in range: t = -30 with length 360 gives 330.
// The clamp catches rounding at the ends; length must not be zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    // Folds a cycle of twice the length: t = 5 with length 3 stays 5 in [0, 6], then 3 - |5 - 3| =
    // 1, on the way back down.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t² - 2t³ is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4. In all
// three conversions the result must fit an int.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Zero counts as positive, so the result is not 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    float SqrMagnitude() const { return x * x + y * y; }
    // A length of 1e-5 or less gives the zero vector, which callers can test for, rather than a
    // division by almost nothing.
    Vector2 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected, with z = 0. The way back
    // is explicit because it loses z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vector3&) const = default;
    // Any index other than 0 or 1 selects z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    explicit operator Vector2() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments flips the sign. With these axes right x up =
    // forward and up x forward = right, the order LookRotation uses.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // The second test avoids dividing by a zero distance when maxDelta is negative.
        if (m <= maxDelta || m < 1e-6f) return target;
        return current + d / m * maxDelta;
    }
    // Works per component, so the result may be neither input; Bounds uses this to find box
    // corners.
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

// Homogeneous coordinates: w = 1 lets a matrix translate the point, w = 0 leaves a direction
// untranslated.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Vector4&) const = default;
};

struct Quaternion {
    // The default is the identity, not all zeros, so an unset rotation leaves vectors as they are.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Applies q first and then this. The product isn't commutative.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Equals q * v * inverse(q) for a unit quaternion, with fewer multiplications. For a quarter
    // turn about y and v = (0,0,1), t is (1.414,0,0), t * w adds (1,0,0) and the last term
    // (0,0,-1), giving (1,0,0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    // Dividing by the squared length makes this correct for non-unit quaternions too; a near-zero
    // one gives the identity.
    Quaternion Inverse() const {
        float n = x * x + y * y + z * z + w * w;
        return n > 1e-12f ? Quaternion{-x / n, -y / n, -z / n, w / n} : identity();
    }
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        // A quaternion stores half the angle: 90 degrees about y gives y = w = 0.707.
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Rotation order z, then x, then y, as the phone engine applies Euler angles.
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    Vector3 EulerAngles() const {
        // Inverse of Euler(): y-x-z decomposition.
        float sinx = 2.0f * (w * x - y * z);
        // Rounding can push the sine slightly past 1, where asin would return NaN.
        sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
        float ax = std::asin(sinx);
        float ay, az;
        // Within about 0.8 degrees of x = ±90 the y and z turns share an axis and can't be told
        // apart. The whole turn is then given to y: Euler(90, 30, 10) reads back as (90, 20, 0),
        // the same rotation.
        if (std::fabs(sinx) < 0.9999f) {
            ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
            az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        } else {
            ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            az = 0.0f;
        }
        // fmod keeps the sign of its input, so negative angles get a full turn added: -30 becomes
        // 330.
        auto wrap = [](float deg) { deg = std::fmod(deg, 360.0f); return deg < 0 ? deg + 360.0f : deg; };
        return {wrap(ax * Mathf::Rad2Deg), wrap(ay * Mathf::Rad2Deg), wrap(az * Mathf::Rad2Deg)};
    }
    // Turns at constant speed along the arc between two unit quaternions.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        // q and -q are the same rotation; flipping b picks the shorter way round.
        if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
        // For nearly equal rotations sin(th) approaches zero and the weights below become
        // unreliable, so a normalized straight blend takes over.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
                .Normalized();
        }
        float th = std::acos(d), s = std::sin(th);
        // For rotations 90 degrees apart th is 45 degrees, and t = 0.5 gives both weights 0.541.
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    // Follows the same arc as Slerp rather than a straight blend of components.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Slerp(a, b, t); }
    static float Angle(Quaternion a, Quaternion b) {
        // The absolute value treats q and -q as equal, and the cap keeps rounding from taking acos
        // out of its domain.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // Differences below roughly 0.16 degrees are reported as exactly 0.
        return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
};

// Column-major 4x4 matrix (m[column][row]), as OpenGL expects.
struct Matrix4x4 {
    // Starts as the identity; TRS and the projections write only some entries and depend on the
    // rest.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 Identity() { return {}; }
    // Takes row first, the reverse of m's own index order, so formulas can be written as on paper.
    float& at(int row, int col) { return m[col][row]; }
    float at(int row, int col) const { return m[col][row]; }
    // The result applies o first, then this: a parent matrix goes on the left of its child's.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int rw = 0; rw < 4; ++rw) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(rw, k) * o.at(k, c);
                r.at(rw, c) = s;
            }
        return r;
    }
    Vector4 operator*(Vector4 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
                at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
    }
    Vector3 MultiplyPoint(Vector3 p) const {
        Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
        // Divides by w after a projection. Affine matrices leave w at 1 and skip it; w = 0 has no
        // finite point, so the components are returned undivided.
        return r.w != 0 && r.w != 1 ? Vector3{r.x / r.w, r.y / r.w, r.z / r.w} : Vector3{r.x, r.y, r.z};
    }
    Vector3 MultiplyVector(Vector3 v) const {
        // With w = 0 the translation column drops out, while rotation and scale still apply; the
        // result isn't normalized.
        Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
        return {r.x, r.y, r.z};
    }
    // Scales first, then rotates, then translates. Each rotation column is multiplied by its own
    // axis scale, which avoids two full matrix products. q must have unit length.
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
        Matrix4x4 r;
        float x = q.x, y = q.y, z = q.z, w = q.w;
        float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
        r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x; r.at(0, 1) = 2 * (xy - wz) * s.y; r.at(0, 2) = 2 * (xz + wy) * s.z;
        r.at(1, 0) = 2 * (xy + wz) * s.x; r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y; r.at(1, 2) = 2 * (yz - wx) * s.z;
        r.at(2, 0) = 2 * (xz - wy) * s.x; r.at(2, 1) = 2 * (yz + wx) * s.y; r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
        r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
        return r;
    }
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) r.at(i, j) = at(j, i);
        return r;
    }
    // Perspective projection for a left-handed view space looking down +z, into GL clip space.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
};

struct Color {
    // Opaque white is neutral when multiplied, so a default colour works as a tint that changes
    // nothing.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well. None of the operators clamp, so results may leave 0..1.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color Lerp(Color x, Color y, float t) { t = Mathf::Clamp01(t); return x + (y - x) * t; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by 255 rather than 256 maps a full byte to exactly 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    bool operator==(const Rect&) const = default;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The low edges are inside and the high edges outside, so a point on the border of two
    // adjacent rects belongs to just one.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict comparisons: rects that only share an edge don't overlap.
    bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
    static Rect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y), x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        // Without overlap the size is zero rather than negative: x ranges 0..10 and 20..30 give x
        // = 20, width 0.
        return x1 > x0 && y1 > y0 ? MinMax(x0, y0, x1, y1) : Rect{x0, y0, 0, 0};
    }
};

// Axis-aligned box given by centre and half extents.
struct Bounds {
    Vector3 center, extents;
    constexpr Bounds() = default;
    // Takes the full size but stores half of it, so a size of 4 gives extents of 2.
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        // All faces count as inside, unlike Rect::Contains.
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        // Boxes that merely touch intersect, unlike Rect::Overlaps.
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // Grows the box just enough to hold p. A default box is a point at the origin, so adding x = 4
    // to it gives 0..4, with centre 2 and extent 2; start from a real point if the origin
    // shouldn't count.
    void Encapsulate(Vector3 p) {
        Vector3 a = Vector3::Min(min(), p), b = Vector3::Max(max(), p);
        center = (a + b) * 0.5f;
        extents = (b - a) * 0.5f;
    }
    // Two opposite corners are enough, since they carry the extremes on every axis.
    void Encapsulate(const Bounds& o) { Encapsulate(o.min()); Encapsulate(o.max()); }
};

struct Ray {
    Vector3 origin, direction;
    // d is a distance only if direction has unit length; it isn't normalized here.
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

}  // namespace engine
