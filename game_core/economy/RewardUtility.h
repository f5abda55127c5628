#pragma once
// Pays out a reward given as a key/value object (an offer's reward): its coins and gold bars as
// a video reward, a prize on the table when it names one, the treasure chest of a random amulet
// when it names one.
#include "game_core/catalog/Sort.h"
#include "platform/data/Json.h"
#include "popups/rewards/Reward.h"

class RewardUtility {
public:
    struct RewardKeys {
        static constexpr const char* Coins = "Coins";
        static constexpr const char* GoldBars = "GoldBars";
        static constexpr const char* Experience = "Experience";
        static constexpr const char* Boosters = "Boosters";
        static constexpr const char* Multiplier = "Multiplier";
        static constexpr const char* Amulet = "Amulet";
        static constexpr const char* Prize = "Prize";
    };
    struct BoosterData {
        Tollgrove::Enums::Sort Sort = Tollgrove::Enums::Sort::None;
        int Count = 0;
    };

    static void CollectReward(const engine::Json& rewardDictionary);
    // Coins and gold bars only; a value that is not a whole number counts 0, with an error line.
    static Tollgrove::Popups::Reward ToObject(const engine::Json& rewardDictionary);
};
