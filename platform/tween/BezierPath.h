#pragma once
// A path of cubic Bezier segments through control points laid out as
//   anchor, handle, handle, anchor, handle, handle, anchor, ...   (3 x segments + 1 points).
// Points past the last whole segment are ignored. Besides the plain parameter t (each segment an
// equal share of 0..1) the path answers by arc length, for even spacing and even speed.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class BezierPath {
public:
    BezierPath() = default;
    explicit BezierPath(std::vector<Vector3> points);

    const std::vector<Vector3>& Points() const { return points_; }
    void SetPoints(std::vector<Vector3> points);
    void SetPoint(int index, Vector3 point);  // out of range: nothing
    int SegmentCount() const { return points_.size() >= 4 ? static_cast<int>((points_.size() - 1) / 3) : 0; }

    // t in 0..1 over the whole path (clamped). Without a segment: the first point, or the origin.
    Vector3 PointAt(float t) const;
    // dP/dt of the segment's own parameter (not normalised); zero without a segment.
    Vector3 DerivativeAt(float t) const;
    Vector3 SegmentPoint(int segment, float u) const;

    float Length() const;
    float SegmentLength(int segment) const;
    // The path parameter and point at an arc distance from the start (clamped to the path).
    float ParameterAtDistance(float distance) const;
    Vector3 PointAtDistance(float distance) const;

    // divisionsPerSegment steps of each segment's parameter: segments x divisions + 1 points, start to end.
    std::vector<Vector3> Sample(int divisionsPerSegment) const;
    // `count` points an equal arc distance apart, the first at the start and the last at the end.
    std::vector<Vector3> EvenSamples(int count) const;

    // The arc-length table is rebuilt lazily after any change through this class; call Rebuild()
    // to do it now.
    void Rebuild() const;

private:
    double Speed(int segment, double u) const;
    double Integrate(int segment, double u0, double u1) const;
    void EnsureTable() const;

    std::vector<Vector3> points_;
    mutable std::vector<double> cumulative_;  // arc length at each table step, from the start
    mutable bool dirty_ = true;
};

}  // namespace engine
