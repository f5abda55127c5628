#pragma once
// Turns a camera around a target while the player drags.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Transform;
}

class CameraOrbit : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float xRotationSpeed = 1;
    float yRotationSpeed = 1;

    // Turns the camera about the target's position by `degrees` around `axis` (world space).
    void RotateAround(engine::Vector3 axis, float degrees);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector2 lastMousePosition{};
};
