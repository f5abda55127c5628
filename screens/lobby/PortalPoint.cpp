/*
 * Lights a dot either through its clip and sound or by swapping the dark object for the light one.
 */
#include "screens/lobby/PortalPoint.h"

#include "game_core/audio/AudioManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"

void PortalPoint::Activate(bool animated) {
    if (animated) {
        if (auto* animation = GetComponent<engine::Animation>()) animation->Play(ActivateClip);
        AudioManager::PlaySound(Lobby_Dot_Appear, 1);
        return;
    }
    if (auto* dark = pointDark.Get()) dark->SetActive(false);
    if (auto* light = pointLight.Get()) light->SetActive(true);
}

// Reads the light object's own state, so no separate flag can disagree with it.
bool PortalPoint::IsLit() const {
    const auto* light = pointLight.Get();
    return light && light->ActiveSelf();
}
