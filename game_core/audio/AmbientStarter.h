#pragma once
// Starts the ambient sound group named like its scene object, straight on the audio package
// (the master volume still silences it when Sound is off).
#include "platform/engine/GameObject.h"

class AmbientStarter : public engine::Behaviour {
protected:
    void Start() override;
};
