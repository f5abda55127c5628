/*
 * Sets a special coin's Experience from FeatureService, after the base initialisation has run.
 */
#include "game_core/table/SpecialCoin.h"

#include "game_core/FeatureService.h"

namespace Tollgrove::Entity {

void SpecialCoin::Initialize() {
    Gift::Initialize();
    Experience = FeatureService::GetExtraXpOfSpecialCoins();
}

}  // namespace Tollgrove::Entity
