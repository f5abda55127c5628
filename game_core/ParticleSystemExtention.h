#pragma once
// Drives a particle system on real time, so that effects go on while game time is paused.
#include "platform/engine/Routine.h"

namespace engine {
class ParticleSystem;
}

class ParticleSystemExtention {
public:
    static engine::Routine PlayParticlesIgnoreTimeScaleRoutine(engine::ParticleSystem* system, bool withChildren);
};
