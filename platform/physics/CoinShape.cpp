/*
 * Builds the prism Bullet collides with from two rings of corners, one at each end of the axis,
 * and keeps the round cylinder's own sizes beside it. The constructor stamps a tag by which Of
 * later tells a coin from other hulls.
 */
#include "platform/physics/CoinShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kCoinTag = 0x436f696e;  // marks the shape in Bullet's user index

}  // namespace

CoinShape::CoinShape(float radius, float height, int axis, int sides, float margin)
    : radius_(radius), halfHeight_(height * 0.5f), axis_(axis),
      bounding_(std::sqrt(radius * radius + halfHeight_ * halfHeight_)) {
    // With radius 0.35, height 0.1 and margin 0.01 the corners sit at radius 0.34, 0.04 from the
    // middle.
    const float r = radius - margin;
    const float h = halfHeight_ - margin;
    const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    for (int i = 0; i < sides; ++i) {
        float angle = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(sides);
        for (float end : {-h, h}) {
            btVector3 p(0, 0, 0);
            p[axis] = end;
            p[a1] = r * std::cos(angle);
            p[a2] = r * std::sin(angle);
            addPoint(p, false);
        }
    }
    recalcLocalAabb();
    setMargin(margin);
    setUserIndex(kCoinTag);
}

const CoinShape* CoinShape::Of(const btCollisionShape* shape) {
    // Plain hulls share the shape type, so the tag must match before the downcast.
    if (!shape || shape->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE || shape->getUserIndex() != kCoinTag)
        return nullptr;
    return static_cast<const CoinShape*>(shape);
}

}  // namespace engine
