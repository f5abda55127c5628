#pragma once
// The shop's coin, gold-bar and bonus-wheel spin packs.
#include <vector>

#include "game_core/economy/ShopInfo.h"

namespace Tollgrove::Config {

class Shop {
public:
    std::vector<ShopInfo> Coins;
    std::vector<ShopInfo> Golds;
    std::vector<ShopInfo> Spins;

    template <class V>
    void Members(V& v) {
        v("Coins", Coins);
        v("Golds", Golds);
        v("Spins", Spins);
    }
};

}  // namespace Tollgrove::Config
