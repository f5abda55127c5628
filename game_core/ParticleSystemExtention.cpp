/*
 * Advances a particle system once per frame by the real time that has passed, and stops and clears
 * it when its duration is over unless it loops.
 */
#include "game_core/ParticleSystemExtention.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Time.h"

using namespace engine;

Routine ParticleSystemExtention::PlayParticlesIgnoreTimeScaleRoutine(ParticleSystem* system, bool withChildren) {
    // The system can be destroyed while the routine waits, so the reference is tested again on
    // each pass.
    Ref<ParticleSystem> ref(system);
    if (!ref) co_return;
    bool isPlaying = true;
    double progress = 0, last = Time::RealtimeSinceStartup();
    const float duration = system->main.duration;
    const float speed = 1;
    while (true) {
        if (!ref) co_return;
        // Reached one frame after the duration ran out, so the last simulated step is still shown
        // before clearing.
        if (!isPlaying) {
            ref->Stop(withChildren, ParticleSystem::StopBehavior::StopEmittingAndClear);
            ref->Clear(withChildren);
            co_await NextFrame();
            co_return;
        }
        double now = Time::RealtimeSinceStartup();
        double dt = now - last;
        last = now;
        progress += dt;
        ref->Simulate(static_cast<float>(dt * speed), withChildren, false);
        if (progress >= duration) {
            if (ref->main.loop)
                progress = 0;
            else
                isPlaying = false;
        }
        co_await EndOfFrame();
    }
}
