/*
 * Orbits the camera around a target while mouse button 0 is held. LateUpdate turns the pointer's
 * movement since the last frame into two RotateAround calls, which apply the same rotation to
 * position and orientation, so the distance to the target is kept.
 */
#include "screens/lobby/CameraOrbit.h"

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using namespace engine;

void CameraOrbit::Start() {
    if (auto* t = target.Get()) transform()->LookAt(t->Position(), Vector3::up());
    lastMousePosition = Input::MousePosition();
}

void CameraOrbit::RotateAround(Vector3 axis, float degrees) {
    auto* t = target.Get();
    if (!t) return;
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    Vector3 pivot = t->Position();
    transform()->SetPosition(pivot + turn * (transform()->Position() - pivot));
    transform()->SetRotation(turn * transform()->Rotation());
}

void CameraOrbit::LateUpdate() {
    Vector2 now = Input::MousePosition();
    if (Input::GetMouseButton(0) && target) {
        Vector2 d = now - lastMousePosition;
        float dt = static_cast<float>(Time::DeltaTime());
        RotateAround(Vector3::up(), d.x * dt * xRotationSpeed);
        // The right axis is read after the first turn, so the tilt follows the camera's new
        // heading.
        RotateAround(transform()->Right(), -(d.y * dt * yRotationSpeed));
    }
    // Updated without a button held too, so a new drag does not start with a jump.
    lastMousePosition = now;
}
