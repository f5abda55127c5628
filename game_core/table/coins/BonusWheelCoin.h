#pragma once
// Collected, it gives a spin and, a moment later, opens the bonus-wheel mini-game.
#include "game_core/table/coins/SpecialCoin.h"

namespace Tollgrove::Entity {

class BonusWheelCoin : public SpecialCoin {
public:
    static constexpr const char* BONUS_WHEEL_SCENE = "BonusWheel";
    static constexpr float DELAY = 2.5f;
    void DroppedBasket() override;
};

}  // namespace Tollgrove::Entity
