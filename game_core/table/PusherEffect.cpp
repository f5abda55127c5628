/*
 * Switches the object and its particle systems on and off, with waiting_ marking a pending Hide.
 */
#include "game_core/table/PusherEffect.h"

#include "platform/anim/ParticleSystem.h"

void PusherEffect::Awake() {
    for (engine::ParticleSystem* system : GetComponentsInChildren<engine::ParticleSystem>(true)) ps_.emplace_back(system);
    waiting_ = false;
}

void PusherEffect::Play() {
    // A glow already playing is not restarted.
    if (waiting_ || !gameObject()->ActiveSelf()) {
        gameObject()->SetActive(true);
        for (auto& system : ps_)
            if (auto* s = system.Get()) s->Play();
    }
    // Cleared here because StopAllRoutines cancels Hide before it can clear the flag, and with it
    // the pending switch-off.
    waiting_ = false;
    StopAllRoutines();
}

void PusherEffect::Stop() {
    if (!gameObject()->ActiveSelf()) return;
    for (auto& system : ps_)
        if (auto* s = system.Get()) s->Stop();
    StartRoutine(Hide(3.0f));
}

engine::Routine PusherEffect::Hide(float delay) {
    waiting_ = true;
    co_await engine::WaitForSeconds(delay);
    gameObject()->SetActive(false);
    waiting_ = false;
}
