/*
 * Collects the coin as usual, then spawns a shower whose size comes from the ShowerCoins feature
 * value.
 */
#include "game_core/table/coins/CoinShower.h"

#include "game_core/features/FeatureService.h"
#include "game_core/table/Spawner.h"

namespace Tollgrove::Entity {

void CoinShower::DroppedBasket() {
    Gift::DroppedBasket();
    Spawners::Spawner::CoinShower(FeatureService::GetIntValue(FeatureType::ShowerCoins));
}

}  // namespace Tollgrove::Entity
