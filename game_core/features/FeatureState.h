#pragma once
// A feature at one level: its number and what reaching the level costs.
#include <string>
#include <vector>

#include "game_core/economy/ShopInfo.h"
#include "game_core/catalog/Sort.h"

class FeatureState {
public:
    float Value = 0;
    int Price = 0;  // bottles paid to reach this level
    // The in-app product that buys the step from this level to the next; JSON members replace
    // these defaults one by one.
    Tollgrove::Config::ShopInfo RealMoneyPrice{"upgrade1", 0.99f, 0};
    std::vector<Tollgrove::Enums::Sort> Coins;
    std::vector<std::string> Gift;
    float Delay = 0;
    int Amount = 0;

    template <class V>
    void Members(V& v) {
        v("Value", Value);
        v("Price", Price);
        v("RealMoneyPrice", RealMoneyPrice);
        v("Coins", Coins);
        v("Gift", Gift);
        v("Delay", Delay);
        v("Amount", Amount);
    }
};
