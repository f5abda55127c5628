#pragma once
// The container of the debug buttons: hidden at start, shown again by the content (a ViewCoins on
// the same object).
#include "platform/engine/Component.h"

class DebugButtons : public engine::Behaviour {
protected:
    void Start() override;
};
