#pragma once
// The game's tuning, read from the tag "game_settings": start balances, the level table, the
// features, shop packs, boosters, room unlock levels, puzzles, the standard prize catalogue and
// side banners. Never changed after it is read; a newer one replaces it (see GameContext).
#include <memory>
#include <string>
#include <vector>

#include "game_core/economy/BoostAllow.h"
#include "game_core/features/Feature.h"
#include "game_core/player/LevelUp.h"
#include "game_core/catalog/PrizesData.h"
#include "game_core/catalog/PuzzleData.h"
#include "game_core/flow/Room.h"
#include "game_core/economy/Shop.h"
#include "game_core/economy/SideBannerConfig.h"
#include "platform/data/Json.h"
#include "platform/engine/Event.h"

namespace Tollgrove::Config {

class GameSettings {
public:
    std::string ReachLevelToUnlockPuzzle;
    std::string MessageUnlockedPuzzles;
    int Shake = 0;
    int GenerationOfflineTime = 0;
    int Coins = 0;
    int Golds = 0;
    int PuzzlesAvailableLevel = 0;
    int Bottles = 0;
    int SpecialCoinReward = 0;
    std::string NotEnoughLevel;
    std::string GameRulesUrl;
    int RateLevel = 0;
    int RateLevelFrequency = 0;
    std::vector<int> IOSRateStages;
    std::shared_ptr<Config::Shop> Shop;
    std::vector<Feature> Features;
    std::vector<Store::BoostAllow> BoostAllow;
    std::vector<Room> Rooms;
    std::vector<std::shared_ptr<LevelUp>> LevelUps;
    std::shared_ptr<SideBannerConfig> SideBanner;
    std::vector<PuzzleData> Puzzles;
    std::shared_ptr<PrizesData> StandardPrizes;

    engine::Event<> MadeInvalid;

    GameSettings() = default;
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    // The tag value as a record, or none (with the reason in `error`) when it does not convert
    // or breaks the rules the game relies on: a level table and room list that are not empty and
    // a positive experience threshold for every level that can be asked for.
    static std::shared_ptr<GameSettings> FromJson(const engine::Json& tag, std::string* error = nullptr);

    // The entry of a level: the table's own entry for 1..n (levels below 1 count as 1), past the
    // table a new copy of the last entry with a booster drawn among the four special coins.
    std::shared_ptr<LevelUp> GetLevelUp(int level) const;
    const std::shared_ptr<RewardSecretBox>& GetSecretBox(int level) const;
    // The first entry for exactly this category (ordinal) and sort; none when there is none.
    const Store::BoostAllow* GetBoostAllow(const std::string& category, Enums::Sort sort) const;

    void MakeInvalid() { OnMadeInvalid(); }

    template <class V>
    void Members(V& v) {
        v("ReachLevelToUnlockPuzzle", ReachLevelToUnlockPuzzle);
        v("MessageUnlockedPuzzles", MessageUnlockedPuzzles);
        v("Shake", Shake);
        v("GenerationOfflineTime", GenerationOfflineTime);
        v("Coins", Coins);
        v("Golds", Golds);
        v("PuzzlesAvailableLevel", PuzzlesAvailableLevel);
        v("Bottles", Bottles);
        v("SpecialCoinReward", SpecialCoinReward);
        v("NotEnoughLevel", NotEnoughLevel);
        v("GameRulesUrl", GameRulesUrl);
        v("RateLevel", RateLevel);
        v("RateLevelFrequency", RateLevelFrequency);
        v("IOSRateStages", IOSRateStages);
        v("Shop", Shop);
        v("Features", Features);
        v("BoostAllow", BoostAllow);
        v("Rooms", Rooms);
        v("LevelUps", LevelUps);
        v("SideBanner", SideBanner);
        v("Puzzles", Puzzles);
        v("StandardPrizes", StandardPrizes);
    }

protected:
    void OnMadeInvalid() {
        if (MadeInvalid.HasSubscribers()) MadeInvalid.Raise();
    }

private:
    // Empty when the record is usable, else what is wrong with it.
    std::string Problem() const;
};

}  // namespace Tollgrove::Config
