#pragma once
// Wraps one scene camera so that full-screen popups can switch it off while they cover it.
// Registers itself with the popup manager at start and leaves when destroyed.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"

class CameraController : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cameraComponent;

    void EnableCamera(bool isEnable);

protected:
    void Start() override;
    void OnDestroy() override;
};
