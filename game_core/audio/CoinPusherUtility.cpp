/*
 * Picks the low, medium or high landing sound by comparing the force with two upper limits, then
 * plays it through AudioManager, which skips it while Sound is off.
 */
#include "game_core/audio/CoinPusherUtility.h"

#include "game_core/audio/AudioManager.h"
#include "game_core/Const.h"

namespace CoinPusher {

std::string CoinPusherUtility::GetSoundHit(float force) {
    // Both limits are inclusive: a force equal to one still gets the quieter sound.
    if (force <= Const::Game::FORCE_MAX_HIT_LOW) return Const::SOUND_COIN_LAND_LOW;
    if (force <= Const::Game::FORCE_MAX_HIT_MED) return Const::SOUND_COIN_LAND_MED;
    return Const::SOUND_COIN_LAND_HIGH;
}

void CoinPusherUtility::PlaySoundHit(float force) { AudioManager::PlaySound(GetSoundHit(force), 1.0f); }

}  // namespace CoinPusher
