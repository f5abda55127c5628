#pragma once
// Collected, it puts a big coin on the table.
#include "game_core/table/coins/SpecialCoin.h"

namespace Tollgrove::Entity {

class CoinMegaCoin : public SpecialCoin {
public:
    void DroppedBasket() override;
};

}  // namespace Tollgrove::Entity
