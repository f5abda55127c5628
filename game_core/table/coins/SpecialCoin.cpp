/*
 * Sets the experience on every initialization, replacing whatever an earlier use left there.
 */
#include "game_core/table/coins/SpecialCoin.h"

#include "game_core/features/FeatureService.h"

namespace Tollgrove::Entity {

void SpecialCoin::Initialize() {
    Gift::Initialize();
    Experience = FeatureService::GetExtraXpOfSpecialCoins();
}

}  // namespace Tollgrove::Entity
