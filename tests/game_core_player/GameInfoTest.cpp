/*
 * Checks GameInfo, the saved record of a player: its start values, its JSON form, its loosely
 * typed properties, gift dates, puzzles and prizes, and the dates of PlayerStatistic. A new record
 * is built from settings, while a saved one is default-constructed, filled by JsonRecords::Read
 * and completed by Initialize. Values that are missing or cannot be read lead to defaults instead
 * of errors, and the fixture's fixed time makes the resulting dates exact.
 */
#include <gtest/gtest.h>

#include "GameCoreFixture.h"
#include "framework/persistence/JSONDataSerializer.h"
#include "game_core/features/FeatureTypeExtensions.h"
#include "game_core/player/GameInfo.h"
#include "game_core/player/TableRecord.h"

using Tollgrove::Enums::Sort;
using Tollgrove::Store::Present;

class GameInfoTest : public GameCoreFixture {};

// The constructor that takes settings makes a complete record, with statistic and settings objects
// in place and all tutorials still to be shown.
TEST_F(GameInfoTest, FirstRunRecordTakesTheStartBalancesAndIsSavedInMemberOrder) {
    auto settings = Install(SettingsJson());
    GameInfo info(*settings);
    EXPECT_EQ(info.Level, 1);
    EXPECT_EQ(info.Coins, 100);
    EXPECT_EQ(info.Golds, 5);
    EXPECT_EQ(info.Bottles, 2);
    EXPECT_TRUE(info.TutorialCoins && info.TutorialCoinAttack && info.TutorialShake1 && info.TutorialShake2);
    EXPECT_TRUE(info.TreasureChestPopup);
    ASSERT_TRUE(info.Statistic && info.Settings);
    EXPECT_EQ(info.Statistic->FirstLaunchDay(), "05/01/2024 12:00:00");
    EXPECT_EQ(info.TimeLastPlayed, now_.ToTickText());
    EXPECT_TRUE(info.Settings->Sound && info.Settings->Music && info.Settings->Vibration && info.Settings->Notifications);

    // These three calls give Prizes, Gifts and Properties some content, so that their saved form
    // can be checked below.
    info.AddPrize(Present("Pumpkin", Sort::Red));
    info.AddCoinsData("Room1", "Coin", Sort::Simple, 1);
    info.SetFeatureLevel(FeatureType::RegenLimit, 3);
    engine::Json json = JsonRecords::ToJson(info, JSONDataSerializer().Settings());
    std::vector<std::string> keys;
    // Iteration follows the order of the stored members, so the list below fixes the order as well
    // as the names. A new or renamed member of the record has to be added here.
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Spins", "Coins", "Level", "XP", "Golds", "LastDateDailyGift",
                                              "TimeLastPlayed", "Bottles", "Shake", "TreasureChestPopup",
                                              "TutorialCoinAttack", "TutorialShake1", "TutorialShake2", "TutorialCoins",
                                              "Prizes", "Gifts", "Properties", "CollectedPuzzles", "puzzlesQueue",
                                              "Statistic", "Settings"}));
    // Prizes are saved as a list of key and value pairs with all four colours written out, zeros
    // included.
    EXPECT_EQ(json["Prizes"].dump(), R"([{"Key":"Pumpkin","Value":{"Blue":0,"Green":0,"Purple":0,"Red":1}}])");
    // Gifts nest by room and then category, and each coin is an array whose numbers are written as
    // text.
    EXPECT_EQ(json["Gifts"].dump(), R"({"Room1":{"Coin":[["17","0","-0.8","-8.888","0","0","0"]]}})");
    EXPECT_EQ(json["Properties"].dump(), R"({"RegenLimit":3})");
    // Absent until first needed, and nulls are left out.
    EXPECT_FALSE(json["Statistic"].contains("BonusDaysStartDate"));
}

TEST_F(GameInfoTest, MissingMembersKeepTheReadDefaults) {
    // The default constructor is the one for reading. It leaves Level at 0, where the constructor
    // with settings gives 1, so an old save can be told from a new game.
    auto info = std::make_shared<GameInfo>();
    // Members absent from the JSON keep what the constructor set, and unknown members are passed
    // over.
    JsonRecords::Read(engine::Json::parse(R"({"Coins": 7, "Unknown": [1, 2]})"), *info, JSONDataSerializer().Settings(), "$");
    EXPECT_EQ(info->Coins, 7);
    EXPECT_EQ(info->Level, 0);  // a save without "Level"
    EXPECT_TRUE(info->TutorialShake2);
    EXPECT_EQ(info->TimeLastPlayed, now_.ToTickText());
    EXPECT_FALSE(info->Statistic);
    // Runs after reading, because it fills in the objects the save did not bring. The new
    // statistic starts at the current time, which makes this day 1.
    info->Initialize();
    ASSERT_TRUE(info->Statistic);
    EXPECT_EQ(info->Statistic->GetLaunchDayTime(), now_);
    EXPECT_EQ(info->Statistic->GetCurrentDay(), 1);
}

TEST_F(GameInfoTest, PropertiesConvertToTheAskedType) {
    GameInfo info;
    // The values cover a plain number, one too large for an int, a fraction, a number as text and
    // a plain word. The same stored value can be asked for as different types.
    info.Properties = engine::Json::parse(R"({"amulet": 4, "big": 5000000000, "real": 2.5, "text": "12", "word": "x", "Day": 5250134498417387904})");
    EXPECT_EQ(info.Get<int>("amulet", 0), 4);
    EXPECT_EQ(info.Get<int>("missing", 9), 9);
    EXPECT_EQ(info.Get<int>("big", 1), 1);  // out of range: the default
    EXPECT_EQ(info.Get<long long>("big", 1), 5000000000LL);
    EXPECT_EQ(info.Get<int>("real", 0), 2);  // halves to the even neighbour
    EXPECT_EQ(info.Get<int>("text", 0), 12);
    EXPECT_EQ(info.Get<int>("word", 3), 3);
    EXPECT_EQ(info.Get<std::string>("amulet", ""), "4");
    // Adds to what is stored, so 4 becomes 6, while a missing key starts from zero and becomes 1.
    info.Add("amulet", 2);
    info.Add("fresh", 1);
    EXPECT_EQ(info.Get<int>("amulet", 0), 6);
    EXPECT_EQ(info.Get<int>("fresh", 0), 1);
    // The feature level lives under the feature's member name, default 1.
    EXPECT_EQ(info.GetFeatureLevel(FeatureType::RegenLimit), 1);
    info.SetFeatureLevel(FeatureType::RegenLimit, 4);
    // Reads the property directly to show that feature levels have no storage of their own.
    // Changing a feature's text name would lose the levels already saved under it.
    EXPECT_EQ(info.Properties[FeatureTypeExtensions::AsString(FeatureType::RegenLimit)], 4);
    EXPECT_EQ(info.GetFeatureLevel(FeatureType::RegenLimit), 4);
}

TEST_F(GameInfoTest, DailyGiftDateFallsBackToTheLegacyDayThenToTwoDaysAgo) {
    GameInfo info;
    EXPECT_EQ(info.GetLastDateDailyGift(), now_.AddDays(-2));
    // The older Day property is used while LastDateDailyGift has not been set. It is given as text
    // here, and the reader must accept that.
    info.Properties["Day"] = "5250134498417387904";
    EXPECT_EQ(info.GetLastDateDailyGift(), *DateTime::FromParts(2024, 2, 29, 23, 59, 59));
    info.SetLastDateDailyGift();
    EXPECT_EQ(info.GetLastDateDailyGift(), now_);
    info.LastDateDailyGift = "garbage";
    // A text that is no date leads to two days ago, not to the Day value used above.
    EXPECT_EQ(info.GetLastDateDailyGift(), now_.AddDays(-2));
    info.TimeLastPlayed = "garbage";
    EXPECT_EQ(info.GetLastPlayedDateTime(), now_);  // an absence nobody can measure pays nothing
}

TEST_F(GameInfoTest, PuzzlesArePiecesOfTwelve) {
    GameInfo info;
    EXPECT_FALSE(info.IsPuzzleCompleted("Castle"));
    // The question itself creates the entry, so asking about a puzzle changes the record and what
    // gets saved.
    EXPECT_TRUE(info.CollectedPuzzles.count("Castle"));  // recorded with an empty list
    // The count must be exactly 12: 11 is too few, and 13 does not count as complete either.
    for (int pieces : {11, 13, 12}) {
        // A reference to the list in the record, so assigning to it changes the stored pieces
        // directly.
        auto& list = info.GetCollectedPieces("Castle");
        list.assign(static_cast<size_t>(pieces), 1);
        EXPECT_EQ(info.IsPuzzleCompleted("Castle"), pieces == 12) << pieces;
    }
    EXPECT_FALSE(GameInfo::IsPuzzleCompleted(nullptr));
}

TEST_F(GameInfoTest, PrizesCountByColourAndStatisticDatesFollowTheirTexts) {
    GameInfo info;
    Present red("Pumpkin", Sort::Red);
    EXPECT_EQ(info.GetAmountOfPrize(red), 0);
    info.AddPrize(red);
    info.AddPrize(red);
    // The None colour raises no count, so the red amount stays at 2.
    info.AddPrize(Present("Pumpkin", Sort::None));  // a puzzle piece: an all-zero set
    EXPECT_EQ(info.GetAmountOfPrize(red), 2);
    EXPECT_EQ(info.GetAmountOfPrize(Present("Pumpkin", Sort::Blue)), 0);

    PlayerStatistic statistic;
    int changes = 0;
    auto sub = statistic.Changed.Subscribe([&] { ++changes; });
    statistic.SetFirstLaunchDay("not a date");
    // An unreadable date becomes the earliest one, so the days since then run to more than 700000
    // instead of zero.
    EXPECT_EQ(statistic.GetLaunchDayTime(), DateTime());  // days count from year 1
    EXPECT_GT(statistic.GetDays(), 700000);
    statistic.SetFirstLaunchDay("not a date");
    statistic.SetLaunchNumber(1);
    statistic.SetLaunchNumber(1);
    // Four calls but two changes: setting the same text or number again raises no event.
    EXPECT_EQ(changes, 2);
    // Asking for the date for the first time sets it to the current time, and the text getter then
    // returns that same moment.
    EXPECT_EQ(statistic.GetBonusDaysStartDate(), now_);
    EXPECT_EQ(statistic.BonusDaysStartDate(), "05/01/2024 12:00:00");
}
