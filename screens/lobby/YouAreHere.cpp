/*
 * Moves the marker onto a target, replays its animation and plays a sound; portal and dot targets
 * both go through Show.
 */
#include "screens/lobby/YouAreHere.h"

#include "game_core/audio/AudioManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/lobby/Portal.h"
#include "screens/lobby/PortalPoint.h"

void YouAreHere::Show(engine::Transform* target) {
    // A marker that is switched off stays silent and in place.
    if (!target || !gameObject()->ActiveSelf()) return;
    transform()->SetPosition(target->Position());
    if (auto* animation = animationComponent.Get()) animation->Play();
    AudioManager::PlaySound(LobbyYouAreHere, 1);
}

void YouAreHere::ShowPortal(Portal* portal) {
    // The effects go off even when there is no portal to move to.
    for (auto& effect : pointsEffects)
        if (auto* e = effect.Get()) e->SetActive(false);
    if (portal) Show(portal->ButtonPosition());
}

void YouAreHere::ShowPoint(PortalPoint* point) {
    if (point) Show(point->transform());
}
