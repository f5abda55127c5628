#pragma once
// Plays its particle system on real time once each time it is enabled.
#include "platform/engine/GameObject.h"

namespace engine {
class ParticleSystem;
}

class IgnoreTimeScaleParticleSystem : public engine::Behaviour {
public:
    bool withChildren = false;

    engine::ParticleSystem* CachedParticleSystem();
    void Play();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ParticleSystem> cachedParticleSystem_;
};
