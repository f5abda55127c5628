/*
 * Each setter stores its value before calling ShapeChanged, so the new value is already in place
 * during that call.
 */
#include "platform/physics/AxialCollider.h"

namespace engine {

void AxialCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void AxialCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void AxialCollider::SetDirection(int direction) {
    // Any other axis falls back to y: 3 or -1 becomes 1.
    direction_ = direction < 0 || direction > 2 ? 1 : direction;
    ShapeChanged();
}

}  // namespace engine
