#pragma once
// Collected, it drops a batch of gift coins.
#include "game_core/table/coins/SpecialCoin.h"

namespace Tollgrove::Entity {

class CoinGift : public SpecialCoin {
public:
    inline static engine::Event<> CoinGiftDropped;
    void DroppedBasket() override;
};

}  // namespace Tollgrove::Entity
