#pragma once
// An effect attached to a table object goes back under its pool when it is despawned, so that it
// never stays under the object it followed.
#include "platform/engine/GameObject.h"

class ParticleSystemReparent : public engine::Behaviour {
protected:
    void Awake() override;

private:
    engine::Transform* transformCached_ = nullptr;
};
