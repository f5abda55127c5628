/*
 * Checks how FeatureService turns a stored feature level and the installed settings into values,
 * chances, offline coins and secret box rewards. Its calls are static and read the current player
 * and settings from the shared game context, so a test installs settings, creates a player and
 * then changes either one between questions. Draws are random, so those tests compare many results
 * with a range or an expected count.
 */
#include <gtest/gtest.h>

#include "GameCoreFixture.h"
#include "framework/MathUtility.h"
#include "game_core/features/FeatureService.h"
#include "platform/core/Log.h"

#include <cmath>

using Tollgrove::Enums::Sort;

class FeatureServiceTest : public GameCoreFixture {
protected:
    // Settings are installed before the player is created, and tests that need other settings
    // later install them again under the same player.
    Player* Start(engine::Json settings = SettingsJson()) {
        Install(settings);
        player_ = CreatePlayer();
        return player_;
    }
    Player* player_ = nullptr;
};

// The stored level 3 is ignored at player level 4 and counts again at player level 5, so falling
// short hides an upgrade without erasing it.
TEST_F(FeatureServiceTest, AFeatureBelowItsMinLevelCountsAsLevelOne) {
    Start();
    player_->Info->SetFeatureLevel(FeatureType::SecretBoxMoreOften, 3);
    player_->SetLevel(4);
    EXPECT_EQ(FeatureService::GetLevel(FeatureType::SecretBoxMoreOften), 1);
    EXPECT_FLOAT_EQ(FeatureService::GetValue(FeatureType::SecretBoxMoreOften), 1.0f);
    EXPECT_FLOAT_EQ(FeatureService::GetFeatureState(FeatureType::SecretBoxMoreOften).Delay, 30.0f);
    // Upgrading it now starts from the reported level 1.
    FeatureService::IncreaseLevel(FeatureType::SecretBoxMoreOften);
    EXPECT_EQ(player_->Info->GetFeatureLevel(FeatureType::SecretBoxMoreOften), 2);
    // The upgrade replaced the stored 3 with 1 + 1 = 2, so 3 is put back before the player reaches
    // the required level.
    player_->Info->SetFeatureLevel(FeatureType::SecretBoxMoreOften, 3);
    player_->SetLevel(5);
    EXPECT_EQ(FeatureService::GetLevel(FeatureType::SecretBoxMoreOften), 3);
    EXPECT_FLOAT_EQ(FeatureService::GetValue(FeatureType::SecretBoxMoreOften), 3.0f);
}

TEST_F(FeatureServiceTest, TheLastUpgradeIsTheMaximum) {
    Start();
    player_->SetLevel(5);
    // Level 1 is the default state and each upgrade adds one level, so four upgrades end at level
    // 5.
    player_->Info->SetFeatureLevel(FeatureType::SecretBoxMoreOften, 5);  // four upgrades
    EXPECT_TRUE(FeatureService::IsMaxLevel(FeatureType::SecretBoxMoreOften));
    EXPECT_FALSE(FeatureService::IsMaxLevel(FeatureType::SecretBoxMoreOften, 4));
    // There is no state after the last one, so the next state is the last state again, and
    // IncreaseLevel below leaves the level at 5.
    EXPECT_FLOAT_EQ(FeatureService::GetNextFeatureState(FeatureType::SecretBoxMoreOften).Value, 5.0f);
    FeatureService::IncreaseLevel(FeatureType::SecretBoxMoreOften);
    EXPECT_EQ(player_->Info->GetFeatureLevel(FeatureType::SecretBoxMoreOften), 5);
    // Levels past the table give the last state, levels below 1 the first upgrade.
    EXPECT_FLOAT_EQ(FeatureService::GetFeatureState(FeatureType::SecretBoxMoreOften, 40).Value, 5.0f);
    // Level 0 does not give the default state, whose value is 1; only level 1 does.
    EXPECT_FLOAT_EQ(FeatureService::GetFeatureState(FeatureType::SecretBoxMoreOften, 0).Value, 2.0f);
}

TEST_F(FeatureServiceTest, IntegerValuesRoundHalvesToEven) {
    engine::Json json = SettingsJson();
    // 2.5 and 3.5 tell this rounding from the others: cutting off would turn 3.5 into 3, and
    // rounding halves away from zero would turn 2.5 into 3 and -0.5 into -1.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {2.49f, 2}, {-0.5f, 0}, {7.0f, 7}};
    for (auto [value, expected] : cases) {
        // Entry 0 is RegenLimit. The player has no stored level for it, so the default state is
        // the one read.
        json["Features"][0]["Default"]["Value"] = value;
        Install(json);
        if (!player_) player_ = CreatePlayer();
        EXPECT_EQ(FeatureService::GetIntValue(FeatureType::RegenLimit), expected) << value;
    }
}

TEST_F(FeatureServiceTest, ChancesAreAPercentOfAThousandAndOneDraws) {
    engine::Json json = SettingsJson();
    // The second number is how many of 1001 equally likely draws succeed: ten per percent, plus
    // one for the draw of zero. So 50 percent gives 501, 0.5 percent gives 6, and 0 percent still
    // succeeds once in 1001.
    const std::pair<float, int> cases[] = {{100.0f, 1001}, {50.0f, 501}, {0.5f, 6}, {0.0f, 1}};
    Start(json);
    for (auto [percent, outOf1001] : cases) {
        json["Features"][0]["Default"]["Value"] = percent;
        Install(json);
        // Seeding anew for each case makes its hit count repeatable and independent of the cases
        // before it.
        MathUtility::Seed(11);
        // A hundred times 1001, so the expected hits are whole numbers: 600 for 0.5 percent and
        // 100 for 0 percent.
        const int draws = 100100;
        int hits = 0;
        for (int i = 0; i < draws; ++i) hits += FeatureService::CheckFeatureChance(FeatureType::RegenLimit);
        double expected = draws / 1001.0 * outOf1001;
        // Allows about five standard deviations. For 0 percent that is 100 plus or minus 51, so a
        // version that never succeeds would fail.
        EXPECT_NEAR(hits, expected, 5 * std::sqrt(expected) + 1) << percent;
    }
}

TEST_F(FeatureServiceTest, OfflineCoinsStopAtTheRegenerationLimit) {
    Start();  // GenerationOfflineTime 300, RegenLimit 50
    // 1000 seconds at 300 per coin make 3 whole coins. From 48 only 2 fit under the limit of 50,
    // from 40 all 3 do, and a balance of 60 is already above it and gets 0, not a negative amount.
    DateTime away = now_.AddSeconds(-1000);
    EXPECT_EQ(FeatureService::CalculateOfflineCoins(away, 48), 2);
    EXPECT_EQ(FeatureService::CalculateOfflineCoins(away, 40), 3);
    EXPECT_EQ(FeatureService::CalculateOfflineCoins(away, 60), 0);
    EXPECT_EQ(FeatureService::CalculateOfflineCoins(now_.AddSeconds(5000), 0), 0);  // clock set back
    player_->Info->SetFeatureLevel(FeatureType::RegenLimit, 3);  // 70, read at the moment of use
    EXPECT_EQ(FeatureService::CalculateOfflineCoins(away, 60), 3);
    // Without a context the service answers with no coins and no reward instead of throwing.
    GameContext::Clear();
    EXPECT_EQ(FeatureService::CalculateOfflineCoins(away, 0), 0);
    EXPECT_FALSE(FeatureService::GenerateReward(1).has_value());
}

TEST_F(FeatureServiceTest, SecretBoxesDrawFromTheLevelsRanges) {
    engine::Json json = SettingsJson();
    Start(json);
    for (int i = 0; i < 20; ++i) {
        auto reward = FeatureService::GenerateReward(1);
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->Coins, 10);
        EXPECT_EQ(reward->Golds, 0);
        EXPECT_EQ(reward->Boosts, 0);
        EXPECT_EQ(reward->Booster, Sort::None);
        auto high = FeatureService::GenerateReward(2);
        EXPECT_GE(high->Coins, 20);
        EXPECT_LE(high->Coins, 30);
    }
    json["SpecialCoinReward"] = 100;
    Install(json);
    int boosted = 0;
    // 1010 is ten times 101, so about 1000 boosts are expected. The upper bound below also demands
    // at least one draw without a boost, since even a setting of 100 is not certain.
    for (int i = 0; i < 1010; ++i) {
        auto reward = FeatureService::GenerateReward(3);
        if (reward->Boosts == 1) {
            ++boosted;
            EXPECT_TRUE(reward->Booster == Sort::MegaCoin || reward->Booster == Sort::MegaThrongle ||
                        reward->Booster == Sort::Shower || reward->Booster == Sort::Walls);
        }
    }
    EXPECT_GT(boosted, 980);  // 100 of 101 draws
    EXPECT_LT(boosted, 1010);
}

TEST_F(FeatureServiceTest, ANewConfigurationCountsFromTheNextQuestion) {
    Start();
    EXPECT_EQ(FeatureService::GetIntValue(FeatureType::RegenLimit), 50);
    engine::Json json = SettingsJson();
    // Changes the same feature that was just read, so a value remembered from the first call would
    // show up as 50.
    json["Features"][0]["Default"]["Value"] = 80;
    Install(json);
    EXPECT_EQ(FeatureService::GetIntValue(FeatureType::RegenLimit), 80);
    // A feature the settings do not list reads as an empty state, with an error line.
    engine::Log::Capture log;
    EXPECT_FLOAT_EQ(FeatureService::GetValue(FeatureType::Walls), 0.0f);
    EXPECT_TRUE(log.Contains("[Feature] No feature Walls"));
}
