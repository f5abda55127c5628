#pragma once
// Puts its object, at start, where the main camera sees the viewport point `viewport` (z: the
// distance from the camera); the object keeps its own z.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"

class Anchor : public engine::Behaviour {
public:
    engine::Vector3 viewport;

protected:
    void Start() override;
};
