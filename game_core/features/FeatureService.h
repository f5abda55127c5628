#pragma once
// Turns a feature's saved level into its current state, value and chance, computes the coins
// regenerated while away and the contents of a secret box. Every number is read at the moment of
// use, so an upgrade or a newer configuration counts from the next question on.
#include <map>
#include <memory>
#include <optional>

#include "game_core/DateTime.h"
#include "game_core/features/Feature.h"
#include "game_core/features/FeatureType.h"
#include "popups/rewards/Reward.h"

namespace Tollgrove::Config {
class GameSettings;
}

class FeatureService {
public:
    // Built from the settings GameContext holds, and again whenever those are replaced.
    static const std::map<FeatureType, Feature>& Features();

    // 1 while the player is below the feature's MinLevel, else the saved level (default 1).
    static int GetLevel(FeatureType type);
    // Default at level 1, else Upgrades[clamp(level - 2, 0, count - 1)]. A feature the settings
    // lack gives an empty state (with an error line).
    static const FeatureState& GetFeatureState(FeatureType type, int level);
    static const FeatureState& GetFeatureState(FeatureType type) { return GetFeatureState(type, GetLevel(type)); }
    static const FeatureState& GetNextFeatureState(FeatureType type) { return GetFeatureState(type, GetLevel(type) + 1); }
    static bool IsMaxLevel(FeatureType type, int level);
    static bool IsMaxLevel(FeatureType type) { return IsMaxLevel(type, GetLevel(type)); }
    // Stores the next level unless the feature is at its maximum.
    static void IncreaseLevel(FeatureType type);

    static float GetValue(FeatureType type) { return GetFeatureState(type).Value; }
    // Rounded to the nearest integer, halves to the even neighbour.
    static int GetIntValue(FeatureType type);
    // The value is a percent: succeeds when value / 100 * 1000 >= a draw from 0 to 1000.
    static bool CheckFeatureChance(FeatureType type);

    // Coins regenerated since the last play, capped so the balance does not pass the regeneration
    // limit; 0 without settings or with the clock set back.
    static int CalculateOfflineCoins(DateTime lastPlayedDateTime, int playerCoins);
    // A secret box opened at that level; none without settings.
    static std::optional<Tollgrove::Popups::Reward> GenerateReward(int level);
    static int GetExtraXpOfSpecialCoins();

private:
    static void SetSettings();
    static void EnsureTable();
    static const Feature* Find(FeatureType type);
};
