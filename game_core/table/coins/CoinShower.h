#pragma once
// Collected, it pours a shower of gold coins onto the ledges.
#include "game_core/table/coins/SpecialCoin.h"

namespace Tollgrove::Entity {

class CoinShower : public SpecialCoin {
public:
    void DroppedBasket() override;
};

}  // namespace Tollgrove::Entity
