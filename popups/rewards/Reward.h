#pragma once
// What a reward popup hands out: coins, gold bars, boosters of one sort, and experience.
#include "game_core/catalog/Sort.h"

namespace Tollgrove::Popups {

class Reward {
public:
    int Coins = 0;
    int Golds = 0;
    int Boosts = 0;
    int Experience = 0;
    Enums::Sort Booster = Enums::Sort::Blue;  // the member of value 0 when nothing sets it

    Reward() = default;
    Reward(int coins, int golds, int boosts) { Initialize(coins, golds, boosts, Enums::Sort::None); }
    Reward(int coins, int golds, int boosts, Enums::Sort booster) { Initialize(coins, golds, boosts, booster); }

    bool operator==(const Reward&) const = default;

    template <class V>
    void Members(V& v) {
        v("Coins", Coins);
        v("Golds", Golds);
        v("Boosts", Boosts);
        v("Experience", Experience);
        v("Booster", Booster);
    }

private:
    void Initialize(int coins, int golds, int boosts, Enums::Sort booster) {
        Coins = coins;
        Golds = golds;
        Boosts = boosts;
        Booster = booster;
    }
};

}  // namespace Tollgrove::Popups
