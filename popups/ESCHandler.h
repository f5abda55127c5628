#pragma once
// The device's back key: closes the top popup, or asks whether to leave when none is open.
#include "platform/engine/Component.h"

class ESCHandler : public engine::Behaviour {
protected:
    void Update() override;
};
