#pragma once
// The whole saved state of the player: balances, tutorial flags, collections, the objects left on
// each room's table, feature levels, statistics and switches. Members are saved in this order.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/persistence/JsonRecord.h"
#include "game_core/catalog/CategorySet.h"
#include "game_core/DateTime.h"
#include "game_core/features/FeatureType.h"
#include "game_core/player/PlayerStatistic.h"
#include "game_core/catalog/Present.h"
#include "game_core/player/Settings.h"
#include "game_core/catalog/Sort.h"
#include "platform/data/Json.h"

namespace Tollgrove::Config {
class GameSettings;
}

class GameInfo {
public:
    static constexpr int PIECES_COUNT = 12;

    // Seven texts per object on a table (TableRecord), listed per category.
    using TableList = std::vector<std::vector<std::string>>;
    using CategoryTables = std::map<std::string, TableList>;

    int Spins = 0;
    int Coins = 0;
    int Level = 0;
    int XP = 0;
    int Golds = 0;
    std::string LastDateDailyGift;  // tick date text; empty = never
    std::string TimeLastPlayed;     // tick date text
    int Bottles = 0;
    int Shake = 0;
    bool TreasureChestPopup = true;
    bool TutorialCoinAttack = true;
    bool TutorialShake1 = true;
    bool TutorialShake2 = true;
    bool TutorialCoins = true;
    std::map<std::string, CategorySet> Prizes;
    std::map<std::string, CategoryTables> Gifts;  // room name -> its table
    engine::Json Properties = engine::Json::object();
    std::map<std::string, std::vector<int>> CollectedPuzzles;
    int puzzlesQueue = 0;
    std::shared_ptr<PlayerStatistic> Statistic;
    std::shared_ptr<::Settings> Settings;

    // The record a file is read into: TimeLastPlayed is now, the flags are on, the maps empty.
    GameInfo();
    // A first run's record: the start balances of the settings, level 1, statistic and switches made.
    explicit GameInfo(const Tollgrove::Config::GameSettings& gameSettings);
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    // Makes the statistic (first launch now) and the switches when they are missing.
    void Initialize();

    // The property converted to T (a number to an integer type, any value to text for a text);
    // the default when the key is absent or its value does not convert.
    template <class T>
    T Get(const std::string& key, T defaultValue) const;
    void Add(const std::string& key, int value);

    int GetFeatureLevel(FeatureType type) const;
    void SetFeatureLevel(FeatureType type, int level);

    void SetGifts(const std::string& sceneName, CategoryTables gifts);
    const CategoryTables* GetGifts(const std::string& sceneName) const;
    // Appends `count` objects of the sort at the collector point, unrotated.
    void AddCoinsData(const std::string& game, const std::string& category, Tollgrove::Enums::Sort sort, int count);

    // Stores an empty list first for a puzzle not yet recorded.
    std::vector<int>& GetCollectedPieces(const std::string& puzzleName);
    static bool IsPuzzleCompleted(const std::vector<int>* pieces);
    bool IsPuzzleCompleted(const std::string& puzzleName);

    int GetAmountOfPrize(const Tollgrove::Store::Present& present) const;
    void AddPrize(const Tollgrove::Store::Present& present);

    void SetLastDateDailyGift();
    // Never given: the legacy "Day" property, else two days before now.
    DateTime GetLastDateDailyGift() const;
    void SetLastPlayedTime();
    DateTime GetLastPlayedDateTime() const;

    bool IsShowTreasurePopup() const { return TreasureChestPopup; }
    void ShowTreasurePopupOff() { TreasureChestPopup = false; }

    template <class V>
    void Members(V& v) {
        v("Spins", Spins);
        v("Coins", Coins);
        v("Level", Level);
        v("XP", XP);
        v("Golds", Golds);
        v("LastDateDailyGift", LastDateDailyGift);
        v("TimeLastPlayed", TimeLastPlayed);
        v("Bottles", Bottles);
        v("Shake", Shake);
        v("TreasureChestPopup", TreasureChestPopup);
        v("TutorialCoinAttack", TutorialCoinAttack);
        v("TutorialShake1", TutorialShake1);
        v("TutorialShake2", TutorialShake2);
        v("TutorialCoins", TutorialCoins);
        v("Prizes", JsonRecords::AsKeyValueArray(Prizes));
        v("Gifts", Gifts);
        v("Properties", Properties);
        v("CollectedPuzzles", CollectedPuzzles);
        v("puzzlesQueue", puzzlesQueue);
        v("Statistic", Statistic);
        v("Settings", Settings);
    }
    void OnDeserialized();

private:
    template <class T>
    void Set(const std::string& key, T value) {
        Properties[key] = value;
    }
    // A date of the tick text, or `fallback` for text that is no date.
    static DateTime TickDate(const std::string& text, DateTime fallback, const char* what);
};

template <>
int GameInfo::Get<int>(const std::string& key, int defaultValue) const;
template <>
long long GameInfo::Get<long long>(const std::string& key, long long defaultValue) const;
template <>
std::string GameInfo::Get<std::string>(const std::string& key, std::string defaultValue) const;
