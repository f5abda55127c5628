/*
 * Evaluates a chain of cubic segments either by parameter or by arc length. The arc-length side
 * integrates the curve's speed into a cumulative table, then inverts that table to turn a distance
 * into a parameter for PointAt. Changing points only marks the table dirty; the length queries
 * rebuild it when they next need it, which is why const methods write to mutable members.
 */
#include "platform/tween/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Steps per segment in the arc-length table; each step is integrated with 5-point Gauss-Legendre,
// which is exact for a straight path and far below a float's precision on smooth curves.
constexpr int kSteps = 32;
// Nodes lie on -1..1 and the weights sum to 2, so Integrate scales by half the interval's width.
constexpr double kNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
constexpr double kWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                0.2369268850561891};

}  // namespace

BezierPath::BezierPath(std::vector<Vector3> points) : points_(std::move(points)) {}

void BezierPath::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    dirty_ = true;
}

void BezierPath::SetPoint(int index, Vector3 point) {
    if (index < 0 || index >= static_cast<int>(points_.size())) return;
    points_[static_cast<size_t>(index)] = point;
    dirty_ = true;
}

// The segment index is clamped but u is not; callers keep it within 0..1.
Vector3 BezierPath::SegmentPoint(int segment, float u) const {
    if (SegmentCount() == 0) return points_.empty() ? Vector3{} : points_.front();
    segment = Mathf::Clamp(segment, 0, SegmentCount() - 1);
    // Neighbouring segments share an anchor, so segment 1 uses points 3 to 6.
    const Vector3* p = &points_[static_cast<size_t>(segment) * 3];
    float v = 1 - u;
    return p[0] * (v * v * v) + p[1] * (3 * v * v * u) + p[2] * (3 * v * u * u) + p[3] * (u * u * u);
}

Vector3 BezierPath::PointAt(float t) const {
    int n = SegmentCount();
    if (n == 0) return SegmentPoint(0, 0);
    float scaled = Mathf::Clamp01(t) * n;
    // With two segments, t = 0.75 scales to 1.5: segment 1 at u = 0.5. At t = 1 the index would be
    // one too high, so the minimum keeps the last segment, with u = 1.
    int segment = std::min(static_cast<int>(scaled), n - 1);
    return SegmentPoint(segment, scaled - segment);
}

Vector3 BezierPath::DerivativeAt(float t) const {
    int n = SegmentCount();
    if (n == 0) return {};
    float scaled = Mathf::Clamp01(t) * n;
    int segment = std::min(static_cast<int>(scaled), n - 1);
    float u = scaled - segment, v = 1 - u;
    const Vector3* p = &points_[static_cast<size_t>(segment) * 3];
    return (p[1] - p[0]) * (3 * v * v) + (p[2] - p[1]) * (6 * v * u) + (p[3] - p[2]) * (3 * u * u);
}

// Length of the segment's derivative, worked in double to keep rounding out of the summed table.
// The segment must be valid, as nothing is checked here.
double BezierPath::Speed(int segment, double u) const {
    const Vector3* p = &points_[static_cast<size_t>(segment) * 3];
    double v = 1 - u, a = 3 * v * v, b = 6 * v * u, c = 3 * u * u;
    auto d = [&](int axis) {
        return (p[1][axis] - double(p[0][axis])) * a + (p[2][axis] - double(p[1][axis])) * b +
               (p[3][axis] - double(p[2][axis])) * c;
    };
    double x = d(0), y = d(1), z = d(2);
    return std::sqrt(x * x + y * y + z * z);
}

double BezierPath::Integrate(int segment, double u0, double u1) const {
    double half = (u1 - u0) / 2, mid = (u0 + u1) / 2, sum = 0;
    for (int i = 0; i < 5; ++i) sum += kWeights[i] * Speed(segment, mid + half * kNodes[i]);
    return sum * half;
}

void BezierPath::Rebuild() const {
    int n = SegmentCount();
    // One entry more than there are steps. A path without segments still gets a single zero, so
    // Length can read the last entry.
    cumulative_.assign(static_cast<size_t>(n) * kSteps + 1, 0.0);
    for (int s = 0; s < n; ++s)
        for (int k = 0; k < kSteps; ++k) {
            size_t i = static_cast<size_t>(s) * kSteps + k;
            cumulative_[i + 1] = cumulative_[i] + Integrate(s, double(k) / kSteps, double(k + 1) / kSteps);
        }
    dirty_ = false;
}

void BezierPath::EnsureTable() const {
    if (dirty_) Rebuild();
}

float BezierPath::Length() const {
    EnsureTable();
    return static_cast<float>(cumulative_.back());
}

float BezierPath::SegmentLength(int segment) const {
    if (segment < 0 || segment >= SegmentCount()) return 0;
    EnsureTable();
    // Segment 1 spans entries 32 to 64, and their difference is its length.
    return static_cast<float>(cumulative_[static_cast<size_t>(segment + 1) * kSteps] -
                              cumulative_[static_cast<size_t>(segment) * kSteps]);
}

float BezierPath::ParameterAtDistance(float distance) const {
    int n = SegmentCount();
    if (n == 0) return 0;
    EnsureTable();
    double total = cumulative_.back();
    // A zero total means the curve never moves, so no distance can be located on it.
    if (distance <= 0 || total <= 0) return 0;
    if (distance >= total) return 1;
    // The table step that holds the distance, then Newton on the exact arc length inside it.
    size_t i = static_cast<size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), double(distance)) -
                                   cumulative_.begin()) - 1;
    // The search yields the last entry not above the distance; the minimum keeps i + 1 inside the
    // table for the span below.
    i = std::min(i, cumulative_.size() - 2);
    int segment = static_cast<int>(i / kSteps);
    // Entry 40 means segment 1, step 8, so u lies between 0.25 and 0.28125.
    double lo = double(i % kSteps) / kSteps, hi = lo + 1.0 / kSteps;
    double want = distance - cumulative_[i], span = cumulative_[i + 1] - cumulative_[i];
    // The first guess assumes constant speed within the step.
    double u = span > 0 ? lo + (hi - lo) * want / span : lo;
    for (int iter = 0; iter < 8; ++iter) {
        double err = Integrate(segment, lo, u) - want, speed = Speed(segment, u);
        // Speed is the derivative of arc length, hence the Newton divisor. Stopping where it
        // nearly vanishes avoids dividing by zero at a cusp, and the clamp below keeps a wild step
        // inside the table step.
        if (std::fabs(err) < 1e-9 || speed < 1e-12) break;
        u = std::clamp(u - err / speed, lo, hi);
    }
    return static_cast<float>((segment + u) / n);
}

Vector3 BezierPath::PointAtDistance(float distance) const { return PointAt(ParameterAtDistance(distance)); }

std::vector<Vector3> BezierPath::Sample(int divisionsPerSegment) const {
    int n = SegmentCount();
    if (n == 0) return points_.empty() ? std::vector<Vector3>{} : std::vector<Vector3>{points_.front()};
    int d = std::max(1, divisionsPerSegment);
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(n) * d + 1);
    // Each segment adds its start but not its end, which the next one supplies; only the final
    // anchor is added separately. Two segments with four divisions give 9 points.
    for (int s = 0; s < n; ++s)
        for (int i = 0; i < d; ++i) out.push_back(SegmentPoint(s, static_cast<float>(i) / d));
    out.push_back(points_[static_cast<size_t>(n) * 3]);
    return out;
}

std::vector<Vector3> BezierPath::EvenSamples(int count) const {
    std::vector<Vector3> out;
    if (count <= 0) return out;
    // Handled apart because the spacing below divides by count - 1.
    if (count == 1) return {PointAt(0)};
    // For length 8 and count 5 the distances are 0, 2, 4 and 6; the last point is taken at t = 1,
    // so rounding cannot miss the end.
    float length = Length();
    for (int i = 0; i < count; ++i)
        out.push_back(i == count - 1 ? PointAt(1) : PointAtDistance(length * static_cast<float>(i) / (count - 1)));
    return out;
}

}  // namespace engine
