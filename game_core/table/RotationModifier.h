#pragma once
// The rotation (Euler degrees) a prize spawns with.
#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"

class RotationModifier : public engine::Behaviour {
public:
    engine::Vector3 Rotation{};
};
