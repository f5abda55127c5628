#pragma once
// Where a ray met a collider.
#include "platform/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
