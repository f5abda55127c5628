#pragma once
// A purchase with what it pays; sellers of a booster set Reward.Booster to the bought sort.
#include "popups/rewards/Reward.h"

class PurchasedProductParams {
public:
    Tollgrove::Popups::Reward Reward;

    PurchasedProductParams(int coin, int gold) : Reward(coin, gold, 0) {}
};
