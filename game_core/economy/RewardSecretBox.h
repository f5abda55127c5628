#pragma once
// The coin and gold-bar ranges of a secret box opened at one level.
#include "game_core/MinMaxValue.h"

namespace Tollgrove::Config {

class RewardSecretBox {
public:
    MinMaxValue Coins;
    MinMaxValue Golds;

    int GetRandomCoins() const { return Coins.GetRandom(); }
    int GetRandomGolds() const { return Golds.GetRandom(); }

    template <class V>
    void Members(V& v) {
        v("Coins", Coins);
        v("Golds", Golds);
    }
};

}  // namespace Tollgrove::Config
