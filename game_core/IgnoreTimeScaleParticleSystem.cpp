/*
 * Runs the shared real-time particle routine on its own particle system from the moment it is
 * enabled until it is disabled.
 */
#include "game_core/IgnoreTimeScaleParticleSystem.h"

#include "game_core/ParticleSystemExtention.h"
#include "platform/anim/ParticleSystem.h"

using namespace engine;

ParticleSystem* IgnoreTimeScaleParticleSystem::CachedParticleSystem() {
    if (!cachedParticleSystem_) cachedParticleSystem_ = GetComponent<ParticleSystem>();
    return cachedParticleSystem_.Get();
}

void IgnoreTimeScaleParticleSystem::Play() {
    if (ParticleSystem* ps = CachedParticleSystem())
        StartRoutine(ParticleSystemExtention::PlayParticlesIgnoreTimeScaleRoutine(ps, withChildren));
}

void IgnoreTimeScaleParticleSystem::OnEnable() {
    if (CachedParticleSystem()) Play();
}

void IgnoreTimeScaleParticleSystem::Start() {
    // An empty cache means OnEnable found no particle system, so the lookup is tried again.
    // Without the test a second routine would advance the same system twice per frame.
    if (!cachedParticleSystem_) Play();
}

void IgnoreTimeScaleParticleSystem::OnDisable() { StopAllRoutines(); }
