#pragma once
// A Bezier path placed in the scene: its points are in the object's local space; the world
// answers go through the object's transform. Content builds it; code may move a point and rebuild.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/tween/BezierPath.h"

namespace engine {

class BezierSpline : public Component {
public:
    BezierSpline() = default;
    explicit BezierSpline(std::vector<Vector3> points) : path_(std::move(points)) {}

    const std::vector<Vector3>& Points() const { return path_.Points(); }
    void SetPoints(std::vector<Vector3> points) { path_.SetPoints(std::move(points)); }
    void SetPoint(int index, Vector3 localPoint) { path_.SetPoint(index, localPoint); }
    int PointCount() const { return static_cast<int>(path_.Points().size()); }
    int SegmentCount() const { return path_.SegmentCount(); }
    // Recomputes the arc lengths after the points changed (done lazily otherwise).
    void Rebuild() { path_.Rebuild(); }
    const BezierPath& Path() const { return path_; }

    // Local space.
    Vector3 PointAt(float t) const { return path_.PointAt(t); }
    float Length() const { return path_.Length(); }
    Vector3 PointAtDistance(float distance) const { return path_.PointAtDistance(distance); }
    std::vector<Vector3> Sample(int divisionsPerSegment) const { return path_.Sample(divisionsPerSegment); }
    std::vector<Vector3> EvenSamples(int count) const { return path_.EvenSamples(count); }

    // World space.
    Vector3 WorldPointAt(float t) const;
    Vector3 WorldPointAtDistance(float localDistance) const;

private:
    BezierPath path_;
};

}  // namespace engine
