#pragma once
// A reward handed on with an event.
#include "popups/rewards/Reward.h"

class RewardParams {
public:
    explicit RewardParams(Tollgrove::Popups::Reward reward) : Reward(std::move(reward)) {}
    Tollgrove::Popups::Reward Reward;
};
