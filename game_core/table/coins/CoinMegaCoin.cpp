/*
 * After Gift's handling, spawns a Mega coin at a position generated from the fourth spawner area,
 * then plays the activation sound.
 */
#include "game_core/table/coins/CoinMegaCoin.h"

#include "game_core/audio/AudioManager.h"
#include "game_core/table/Spawner.h"
#include "game_core/table/SpawnerAreas.h"

namespace Tollgrove::Entity {

void CoinMegaCoin::DroppedBasket() {
    Gift::DroppedBasket();
    Spawners::Spawner::SpawnCoin("Coin", Enums::Sort::Mega, SpawnerAreas::GeneratePosition(SpawnerAreas::Fourth()),
                                 true);
    AudioManager::PlaySound("Mega_Coin_Effect_Activate", 1.0f);
}

}  // namespace Tollgrove::Entity
