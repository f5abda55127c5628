/*
 * Gathers the particle systems below this object once in Awake, then starts or stops them together
 * with the view object.
 */
#include "screens/lobby/PortalEffects.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/GameObject.h"

void PortalEffects::Awake() {
    for (auto* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) particles.emplace_back(system);
}

void PortalEffects::Play() {
    // Switched on first, so a system placed under it is active before it plays.
    if (auto* v = view.Get()) v->SetActive(true);
    for (auto& p : particles)
        if (auto* system = p.Get()) system->Play();
}

void PortalEffects::Stop() {
    if (auto* v = view.Get()) v->SetActive(false);
    for (auto& p : particles)
        if (auto* system = p.Get()) system->Stop();
}
