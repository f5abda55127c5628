#pragma once
// Collected, it lengthens the pusher's next forward stroke (the mega stroke).
#include "game_core/table/coins/SpecialCoin.h"

namespace Tollgrove::Entity {

class CoinMegaThrongle : public SpecialCoin {
public:
    inline static engine::Event<> DroppedMegaThrongle;
    void DroppedBasket() override;
};

}  // namespace Tollgrove::Entity
