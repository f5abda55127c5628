// The render warm-up through the game's own start-up reaches the pools the table brings.
#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "framework/PoolsCached.h"
#include "framework/startup/ScenesManager.h"
#include "framework_startup/StartupFixture.h"
#include "game_core/player/Player.h"
#include "platform/engine/RunReport.h"
#include "platform/pool/PoolManager.h"
#include "services/PrivacyPolicyManager.h"
#include "support/LobbyDriver.h"

namespace {

class WarmUpInTheGameTest : public StartupFixture {
protected:
    void TearDown() override {
        PrivacyPolicyManager::AnswerForThePlayer = false;
        engine::RunReport::Clear();
        StartupFixture::TearDown();
    }
};

TEST_F(WarmUpInTheGameTest, TheTablesPoolsAreWarmedWhenItsRoomLoadsAndTheTableKeepsItsCoins) {
    ASSERT_TRUE(BootIntoRoom());
    PoolsCached* cached = PoolsCached::Instance();
    ASSERT_NE(cached, nullptr);
    ASSERT_TRUE(FramesUntil([cached] { return cached->Warmed("Environment"); }));
    size_t onTable = Player::Instance()->AllCoins.size();
    Frames(3);
    auto* coins = engine::PoolManager::GetPool("Environment")->GetPrefabPool("CoinSimple");
    ASSERT_NE(coins, nullptr);
    // Its copies went back: what is out is what the table holds.
    EXPECT_GE(coins->DespawnedCount(), 1);
    EXPECT_EQ(Player::Instance()->AllCoins.size(), onTable);
    EXPECT_TRUE(cached->Warmed("Popups"));
    EXPECT_FALSE(cached->Warmed("Particles"));
}

}  // namespace
