/*
 * Evaluates the path in local space before transforming the point, so distances are in local
 * units, not world units.
 */
#include "platform/tween/BezierSpline.h"

#include "platform/engine/Transform.h"

namespace engine {

Vector3 BezierSpline::WorldPointAt(float t) const { return transform()->TransformPoint(path_.PointAt(t)); }

Vector3 BezierSpline::WorldPointAtDistance(float localDistance) const {
    return transform()->TransformPoint(path_.PointAtDistance(localDistance));
}

}  // namespace engine
