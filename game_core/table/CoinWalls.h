#pragma once
// Collected, it raises the side walls for a while.
#include "game_core/table/coins/SpecialCoin.h"

namespace Tollgrove::Entity {

class CoinWalls : public SpecialCoin {
public:
    inline static engine::Event<> ActivateWalls;
    void DroppedBasket() override;
};

}  // namespace Tollgrove::Entity
