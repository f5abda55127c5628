/*
 * Checks that GameSettings reads its JSON, refuses settings the game could not use and answers
 * lookups by level, boost and feature, and that LevelUps finds levels by experience. Most tests
 * take the fixture's valid JSON, change a few members and then install or parse it. Installing
 * puts the settings into GameContext and tells holders of the previous ones that these are out of
 * date.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameCoreFixture.h"
#include "framework/MathUtility.h"
#include "game_core/player/LevelUps.h"

using Tollgrove::Config::GameSettings;
using Tollgrove::Config::LevelUp;
using Tollgrove::Enums::Sort;

class GameSettingsTest : public GameCoreFixture {};

// Levels count from 1 and the table from 0, so level 2 is entry 1. Level 4 is past the three
// entries and gets a copy of the last one with a bonus drawn anew for each call.
TEST_F(GameSettingsTest, LevelUpOfALevelInsideBelowAndPastTheTable) {
    auto settings = Install(SettingsJson());
    ASSERT_EQ(settings->LevelUps.size(), 3u);
    EXPECT_EQ(settings->GetLevelUp(2), settings->LevelUps[1]);  // the entry itself
    // Below 1 (a save without "Level" reads as 0): level 1's entry.
    EXPECT_EQ(settings->GetLevelUp(0), settings->LevelUps[0]);
    EXPECT_EQ(settings->GetLevelUp(-3), settings->LevelUps[0]);

    std::set<Sort> bonuses;
    // A fixed seed makes the draws repeatable, and 200 of them are ample for each of the four
    // bonuses to turn up.
    MathUtility::Seed(7);
    for (int i = 0; i < 200; ++i) {
        auto past = settings->GetLevelUp(4);
        // Pointers are compared here. Handing out the stored entry would let the drawn bonus
        // overwrite the configured one.
        ASSERT_NE(past, settings->LevelUps[2]);  // a new copy each call
        EXPECT_EQ(past->Xp, 20);
        EXPECT_EQ(past->Coin, 80);
        EXPECT_EQ(past->Gold, 2);
        // The copy is shallow, so a change to its secret box would also change the last entry of
        // the table.
        EXPECT_EQ(past->SecretBox, settings->LevelUps[2]->SecretBox);  // shared, not copied
        bonuses.insert(past->Bonus);
    }
    EXPECT_EQ(bonuses, (std::set<Sort>{Sort::MegaCoin, Sort::MegaThrongle, Sort::Shower, Sort::Walls}));
    EXPECT_EQ(settings->LevelUps[2]->Bonus, Sort::Shower);  // the stored entry keeps its own
}

TEST_F(GameSettingsTest, SecretBoxAndBoostLookups) {
    engine::Json json = SettingsJson();
    json["BoostAllow"] = engine::Json::parse(R"([
        {"Boost": {"Category": "Coin", "Sort": "Walls"}, "Level": 3, "Gold": 5},
        {"Boost": {"Category": "Coin", "Sort": 4}, "Level": 9, "Gold": 50}])");
    auto settings = Install(json);
    // Levels outside the table are pulled to its nearest end: 0 gives the first box and 1000 the
    // last.
    EXPECT_EQ(settings->GetSecretBox(0), settings->LevelUps[0]->SecretBox);
    EXPECT_EQ(settings->GetSecretBox(1000), settings->LevelUps[2]->SecretBox);
    const auto* first = settings->GetBoostAllow("Coin", Sort::Walls);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Gold, 5);
    // The category must match in case and the sort must match too; otherwise the lookup gives
    // null.
    EXPECT_EQ(settings->GetBoostAllow("coin", Sort::Walls), nullptr);
    EXPECT_EQ(settings->GetBoostAllow("Coin", Sort::Shower), nullptr);
}

TEST_F(GameSettingsTest, FeatureStatesFillTheirProductDefaultsMemberByMember) {
    engine::Json json = SettingsJson();
    // Only the product ID is given, so the cost has to stay at the default 0.99 instead of
    // dropping to zero.
    json["Features"][0]["Upgrades"][0]["RealMoneyPrice"] = {{"ProductId", "upgrade_regen_2"}};
    json["Features"][0]["Upgrades"][1]["RealMoneyPrice"] = nullptr;
    // Sorts may be written by name or by number, and names are read without regard to case:
    // "shower" becomes Shower.
    json["Features"][0]["Default"]["Coins"] = {"MegaCoin", 10, "shower"};
    auto settings = Install(json);
    const auto& feature = settings->Features[0];
    EXPECT_EQ(feature.Type, FeatureType::RegenLimit);
    EXPECT_EQ(feature.Default.RealMoneyPrice.ProductId, "upgrade1");
    EXPECT_FLOAT_EQ(feature.Default.RealMoneyPrice.Cost, 0.99f);
    EXPECT_EQ(feature.Upgrades[0].RealMoneyPrice.ProductId, "upgrade_regen_2");
    EXPECT_FLOAT_EQ(feature.Upgrades[0].RealMoneyPrice.Cost, 0.99f);
    // A null keeps the default product, not "" at no cost.
    EXPECT_EQ(feature.Upgrades[1].RealMoneyPrice.ProductId, "upgrade1");
    EXPECT_FLOAT_EQ(feature.Upgrades[1].RealMoneyPrice.Cost, 0.99f);
    EXPECT_EQ(feature.Default.Coins, (std::vector<Sort>{Sort::MegaCoin, Sort::MegaThrongle, Sort::Shower}));
    EXPECT_EQ(settings->Features[1].Type, FeatureType::SecretBoxMoreOften);  // by number
}

TEST_F(GameSettingsTest, UnusableSettingsAreRefusedWithTheReason) {
    // One unusable change to otherwise valid settings, with a piece of the message that must name
    // the cause.
    struct Case {
        const char* what;
        std::function<void(engine::Json&)> edit;
        const char* reason;
    };
    // The single entry at zero is refused although it is the first, because with no later entry
    // its own threshold is the one in use.
    const Case cases[] = {
        {"zero threshold", [](engine::Json& j) { j["LevelUps"][1]["Xp"] = 0; }, "LevelUps[1].Xp"},
        {"negative threshold", [](engine::Json& j) { j["LevelUps"][2]["Xp"] = -5; }, "LevelUps[2].Xp"},
        {"single entry at zero", [](engine::Json& j) { j["LevelUps"] = engine::Json::parse(R"([{"Xp": 0}])"); }, "LevelUps[0].Xp"},
        {"no levels", [](engine::Json& j) { j["LevelUps"] = engine::Json::array(); }, "no LevelUps"},
        {"null level", [](engine::Json& j) { j["LevelUps"][1] = nullptr; }, "is null"},
        {"no rooms", [](engine::Json& j) { j.erase("Rooms"); }, "no Rooms"},
        {"unknown sort", [](engine::Json& j) { j["LevelUps"][1]["Bonus"] = "Diamond"; }, "Bonus"},
        {"not an object", [](engine::Json& j) { j = engine::Json::array(); }, "expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh for each case, so one edit cannot leak into the next.
        engine::Json json = SettingsJson();
        c.edit(json);
        // Only part of the message is compared, so its wording may change as long as it still
        // names the member or the problem.
        std::string error;
        EXPECT_FALSE(GameSettings::FromJson(json, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The first entry's threshold is never asked for while later entries exist.
    engine::Json json = SettingsJson();
    json["LevelUps"][0]["Xp"] = -1;
    EXPECT_TRUE(GameSettings::FromJson(json));
}

TEST_F(GameSettingsTest, ReplacedSettingsAnnounceThemselvesAfterTheNewOnesAreInPlace) {
    auto first = Install(SettingsJson());
    std::shared_ptr<GameSettings> seen;
    // The handler asks the context instead of using the event. If the event came before the
    // exchange, it would see the first settings; if it never came, seen would stay null.
    auto sub = first->MadeInvalid.Subscribe([&] { seen = GameContext::GameSettings(); });
    auto second = Install(SettingsJson());
    EXPECT_EQ(seen, second);
}

TEST(LevelUpsTest, LookupByTotalExperience) {
    Tollgrove::Config::LevelUps table;
    // Thresholds are totals, and the level is the place of the last one reached: 29 has passed 10
    // but not 30, so it is level 2.
    for (int xp : {0, 10, 30}) {
        auto e = std::make_shared<LevelUp>();
        e->Xp = xp;
        table.Levels.push_back(e);
    }
    EXPECT_EQ(table.GetLevel(0), 1);
    EXPECT_EQ(table.GetLevel(29), 2);
    EXPECT_EQ(table.GetLevel(30), 3);
    EXPECT_EQ(table.GetLevel(-1), 3);  // none qualifies: the number of entries
    EXPECT_EQ(table.GetItem(15), table.Levels[1]);
    EXPECT_EQ(table.GetNextItem(15), table.Levels[2]);
    // Neighbours stop at the ends of the table: after the last entry comes the last again, and
    // before the first comes the first.
    EXPECT_EQ(table.GetNextItem(40), table.Levels[2]);
    EXPECT_EQ(table.GetPreviousItem(5), table.Levels[0]);
    EXPECT_FALSE(table.IsMaxLevel(29));
    EXPECT_TRUE(table.IsMaxLevel(30));
}
