#pragma once
// Publishes the UI camera it sits on.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UICamera.h"

class CameraUI : public engine::Behaviour {
public:
    inline static engine::Ref<engine::UICamera> Camera;

protected:
    void Awake() override { Camera = GetComponent<engine::UICamera>(); }
};
