#pragma once
// Lets the HUD's shake meter shake the room's table while the room lives.
#include "platform/engine/GameObject.h"

class TableShake : public engine::Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;
};
