/*
 * Loads the built-in TagConfig and GameFlow resources and checks that a game can run on them. The
 * first test turns the tags into GameSettings and checks start balances, the level table, feature
 * prices, prizes and the shop. The second builds a flow from the XML and then lays the rooms and
 * lobby of the tags over it, so the two resources are also tested against each other.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/persistence/JsonRecord.h"
#include "game_core/flow/GameFlowData.h"
#include "game_core/flow/GameSettings.h"
#include "platform/storage/Resources.h"

using Tollgrove::Config::GameSettings;

namespace {

// A missing resource is recorded as a failure and yields a null Json, so the calling test goes on
// and reports its own failures too.
engine::Json ShippedTags() {
    auto text = engine::Resources::LoadText("Configuration/TagConfig");
    EXPECT_TRUE(text.has_value());
    return text ? engine::Json::parse(*text) : engine::Json();
}

}  // namespace

// The built-in configuration is what a first run plays with: it must be complete and sane.
TEST(ShippedConfigurationTest, GameSettingsArePlayable) {
    engine::Json tags = ShippedTags();
    std::string error;
    auto settings = GameSettings::FromJson(tags["game_settings"], &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_GT(settings->Coins, 0);
    EXPECT_GT(settings->GenerationOfflineTime, 0);

    ASSERT_GE(settings->LevelUps.size(), 50u);
    // Starts at 2, so the first comparison is entry 2 against entry 1. Entry 0 is left out because
    // its threshold is not used while later entries exist.
    for (size_t i = 2; i < settings->LevelUps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(settings->LevelUps[i]->Xp, settings->LevelUps[i - 1]->Xp);  // each level asks more
        EXPECT_GE(settings->LevelUps[i]->Coin, settings->LevelUps[i - 1]->Coin);
        ASSERT_TRUE(settings->LevelUps[i]->SecretBox);
        EXPECT_LE(settings->LevelUps[i]->SecretBox->Coins.Min, settings->LevelUps[i]->SecretBox->Coins.Max);
    }

    std::set<FeatureType> types;
    for (const auto& f : settings->Features) {
        SCOPED_TRACE(f.Title);
        types.insert(f.Type);
        EXPECT_GE(f.MinLevel, 1);
        // Starting from the default state's price means the first upgrade must also cost more than
        // the default.
        int price = f.Default.Price;
        for (const auto& step : f.Upgrades) {
            EXPECT_GT(step.Price, price);  // every upgrade costs more bottles than the one before
            price = step.Price;
        }
    }
    // The set folds duplicates, so this asks for 23 different feature types, not just 23 entries.
    EXPECT_EQ(types.size(), 23u);
    EXPECT_GE(settings->Rooms.size(), 3u);
    ASSERT_GE(settings->Puzzles.size(), 1u);
    ASSERT_TRUE(settings->StandardPrizes);
    EXPECT_FALSE(settings->StandardPrizes->Names().empty());
    ASSERT_TRUE(settings->Shop);
    EXPECT_FALSE(settings->Shop->Coins.empty());
}

TEST(ShippedConfigurationTest, TheGameFlowHasItsRoomsAndLobby) {
    auto xml = engine::Resources::LoadText("Configuration/GameFlow");
    ASSERT_TRUE(xml);
    std::string error;
    auto data = GameFlowData::FromXml(*xml, &error);
    ASSERT_TRUE(data) << error;
    auto flow = data->ToGlobalGameFlow();

    engine::Json tags = ShippedTags();
    auto settings = GameSettings::FromJson(tags["game_settings"]);
    ASSERT_TRUE(settings);
    auto games = JsonRecords::FromJson<std::vector<std::shared_ptr<Game>>>(tags["games"]);
    auto lobby = JsonRecords::FromJson<std::shared_ptr<Lobby>>(tags["lobby"]);
    // Replaces the rooms read from the XML and registers the lobby's scene, so it has to run
    // before the lookups below.
    flow->SetGames(games, settings->Rooms, lobby);
    ASSERT_GE(flow->Games().size(), 3u);
    EXPECT_EQ(flow->GetUnlockedGamesAmount(1), 1);
    std::set<std::string> names;
    for (const auto& g : flow->Games()) {
        ASSERT_TRUE(g->Scene && g->Prizes && g->Prizes->Icons && g->Portal) << g->Name;
        EXPECT_FALSE(g->Scene->AssetBundleUrl.empty());
        names.insert(g->Name);
    }
    // Equal sizes mean that no two rooms share a name.
    EXPECT_EQ(names.size(), flow->Games().size());
    ASSERT_TRUE(lobby && lobby->Scene);
    // Compares the scene object, not just its name. The first scene to take a key keeps it, so an
    // XML scene of the same name would be returned here instead.
    EXPECT_EQ(flow->GetScene(lobby->Scene->Name), lobby->Scene);
    EXPECT_NO_THROW(flow->GetScene("Boot"));
}
