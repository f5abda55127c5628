/*
 * Tracks whether the object is inside the coin zone and plays its landing sound on trigger
 * contacts.
 */
#include "game_core/table/coins/GiftSoundHandler.h"

#include "game_core/audio/AudioManager.h"
#include "platform/physics/Collider.h"

void GiftSoundHandler::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // Set before the test below, so entering the zone itself makes the sound.
    if (other->CompareTag("CoinZone")) atCoinZone_ = true;
    if (playSoundHit && (other->CompareTag("Edge") || atCoinZone_)) AudioManager::PlaySound(Landed, 1.0f);
}

void GiftSoundHandler::OnTriggerExit(engine::Collider* other) {
    if (other && other->CompareTag("CoinZone")) atCoinZone_ = false;
}
