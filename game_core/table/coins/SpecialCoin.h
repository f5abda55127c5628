#pragma once
// Special coins give the extra experience of the special-coin upgrade.
#include "game_core/table/coins/Coin.h"

namespace Tollgrove::Entity {

class SpecialCoin : public Coin {
public:
    void Initialize() override;
};

}  // namespace Tollgrove::Entity
