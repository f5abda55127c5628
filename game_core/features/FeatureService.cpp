/*
 * Answers questions about features from a file-wide map copied out of the current settings.
 * Queries that need settings pass through EnsureTable first, directly or by way of Find, so the
 * map is built on first use and rebuilt when the settings object changes. The level comes from the
 * player's record and the numbers from the map: GetLevel picks the level, GetFeatureState the
 * matching state, and values, chances and the offline limit derive from that.
 */
#include "game_core/features/FeatureService.h"

#include <algorithm>
#include <cmath>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/MathUtility.h"
#include "game_core/economy/CountCoinsAbsence.h"
#include "game_core/features/FeatureTypeExtensions.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/Player.h"
#include "game_core/catalog/SortUtility.h"

namespace {

std::shared_ptr<Tollgrove::Config::GameSettings> settings;
std::map<FeatureType, Feature> features;
engine::Subscription madeInvalid;

// One static object, so callers can be handed a reference that stays valid.
const FeatureState& emptyState() {
    static const FeatureState state{};
    return state;
}

}  // namespace

void FeatureService::SetSettings() {
    settings = GameContext::GameSettings();
    // Dropped before the null check, so that no subscription to the former settings survives when
    // there are no new ones.
    madeInvalid.Reset();
    if (settings) madeInvalid = settings->MadeInvalid.Subscribe([] { SetSettings(); });
    std::map<FeatureType, Feature> table;
    if (settings)
        for (const auto& f : settings->Features) table[f.Type] = f;  // a later entry replaces an earlier one
    features = std::move(table);
}

// Compares object identity, not content; changes inside the same record arrive through
// MadeInvalid.
void FeatureService::EnsureTable() {
    // A settings record installed without the old one's notice (a first install, a test) counts too.
    if (!settings || settings != GameContext::GameSettings()) SetSettings();
}

const std::map<FeatureType, Feature>& FeatureService::Features() {
    EnsureTable();
    return features;
}

const Feature* FeatureService::Find(FeatureType type) {
    const auto& table = Features();
    auto it = table.find(type);
    if (it != table.end()) return &it->second;
    // AsString is called only for defined values, since a type may be a number outside the enum.
    Logger::LogError("No feature " + std::string(EnumText::IsDefined(type) ? FeatureTypeExtensions::AsString(type) : "?") +
                         " in the game settings",
                     LoggerGroups::Feature);
    return nullptr;
}

// Level 1 is also the answer while there is no player or record. A feature missing from the
// settings has no MinLevel to check, so its saved level is returned.
int FeatureService::GetLevel(FeatureType type) {
    const Feature* feature = Find(type);
    Player* player = Player::Instance();
    if (!player || !player->Info) return 1;
    if (feature && player->Level() < feature->MinLevel) return 1;
    return player->Info->GetFeatureLevel(type);
}

// The reference points into the map, so it must not be kept across a settings change. With two
// upgrades, level 2 reads index 0, level 3 index 1, and level 4 is clamped to index 1 as well.
const FeatureState& FeatureService::GetFeatureState(FeatureType type, int level) {
    const Feature* feature = Find(type);
    if (!feature) return emptyState();
    if (level == 1 || feature->Upgrades.empty()) return feature->Default;
    int count = static_cast<int>(feature->Upgrades.size());
    return feature->Upgrades[static_cast<size_t>(std::clamp(level - 2, 0, count - 1))];
}

// Level 1 is the default state, so three upgrades make level 4 the maximum: 4 - 1 >= 3. An unknown
// feature has no upgrades and counts as maxed at level 1, which keeps IncreaseLevel from storing
// anything for it.
bool FeatureService::IsMaxLevel(FeatureType type, int level) {
    const Feature* feature = Find(type);
    int upgrades = feature ? static_cast<int>(feature->Upgrades.size()) : 0;
    return level - 1 >= upgrades;
}

void FeatureService::IncreaseLevel(FeatureType type) {
    int level = GetLevel(type);
    if (IsMaxLevel(type, level)) return;
    if (Player* player = Player::Instance(); player && player->Info) player->Info->SetFeatureLevel(type, level + 1);
}

int FeatureService::GetIntValue(FeatureType type) {
    float v = GetValue(type);
    // Converting NaN or infinity to int is undefined, hence the 0.
    return std::isfinite(v) ? static_cast<int>(std::nearbyint(v)) : 0;
}

bool FeatureService::CheckFeatureChance(FeatureType type) {
    float q = GetValue(type) / 100.0f;
    return MathUtility::GetRandomBool(q);
}

int FeatureService::CalculateOfflineCoins(DateTime lastPlayedDateTime, int playerCoins) {
    EnsureTable();
    if (!settings) return 0;
    int coins = CountCoinsAbsence().CalculateCoins(lastPlayedDateTime, static_cast<float>(settings->GenerationOfflineTime));
    int limit = GetIntValue(FeatureType::RegenLimit);
    // With a limit of 50 and a balance of 30 at most 20 coins are granted, even if 45 were
    // generated. A balance at or above the limit gets 0 and is never reduced.
    int cap = playerCoins < limit ? limit - playerCoins : 0;
    return std::clamp(coins, 0, cap);
}

std::optional<Tollgrove::Popups::Reward> FeatureService::GenerateReward(int level) {
    EnsureTable();
    if (!settings) return std::nullopt;
    const auto& box = settings->GetSecretBox(level);
    Tollgrove::Config::RewardSecretBox none;
    // A level without a box draws from default ranges, and can still win the booster below.
    const auto& ranges = box ? *box : none;
    int coins = ranges.GetRandomCoins();
    int golds = ranges.GetRandomGolds();
    Tollgrove::Popups::Reward reward(coins, golds, 0);
    if (MathUtility::GetRandom(0, 100) < settings->SpecialCoinReward) {
        reward.Boosts = 1;
        reward.Booster = MathUtility::SelectRandomValue(SortUtility::GetAllPossibleSpecialCoinsForGifts());
    }
    return reward;
}

int FeatureService::GetExtraXpOfSpecialCoins() {
    int value = GetIntValue(FeatureType::ExtraXpOfSpecialCoins);
    Logger::LogFormat("Extra XP for Special Coins = {0}", LoggerGroups::Feature, value);
    return value;
}
