/*
 * Checks that game time stays stopped for as long as some holder keeps it paused. PauseTime
 * registers a holder by address and RestoreTime withdraws it, so the tests use local ints as
 * holders. This state is static and outlives a single caller, which is why an engine reset has to
 * clear it.
 */
#include <gtest/gtest.h>

#include "game_core/flow/TimeManager.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using TimeManagerTest = EngineFixture;

TEST_F(TimeManagerTest, TimeRunsAgainOnlyWhenTheLastHolderLetsGo) {
    int a = 0, b = 0;
    TimeManager::PauseTime(&a);
    TimeManager::PauseTime(&b);
    TimeManager::RestoreTime(&a);
    EXPECT_TRUE(TimeManager::IsTimePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // A holder that never paused changes nothing.
    int stranger = 0;
    TimeManager::RestoreTime(&stranger);
    EXPECT_TRUE(TimeManager::IsTimePaused());
    TimeManager::RestoreTime(&b);
    EXPECT_FALSE(TimeManager::IsTimePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TimeManagerTest, PausingTwiceIsHeldOnce) {
    int a = 0;
    TimeManager::PauseTime(&a);
    TimeManager::PauseTime(&a);
    double before = engine::Time::GameTime();
    Seconds(1);
    EXPECT_EQ(engine::Time::GameTime(), before);
    // One release is enough after two pauses: holders are not counted per call.
    TimeManager::RestoreTime(&a);
    EXPECT_FALSE(TimeManager::IsTimePaused());
    Seconds(1);
    EXPECT_GT(engine::Time::GameTime(), before);
}

TEST_F(TimeManagerTest, RestoreWithNoHolderSetsTheScaleToOne) {
    engine::Time::SetTimeScale(0.5f);
    int a = 0;
    // The scale becomes exactly 1; the 0.5 set before is not brought back.
    TimeManager::RestoreTime(&a);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TimeManagerTest, AnEngineResetForgetsTheHolders) {
    int a = 0;
    TimeManager::PauseTime(&a);
    engine::Engine::Reset();
    EXPECT_FALSE(TimeManager::IsTimePaused());
    int b = 0;
    TimeManager::PauseTime(&b);
    // Had the first holder survived the reset, releasing this one alone would leave time paused.
    TimeManager::RestoreTime(&b);
    EXPECT_FALSE(TimeManager::IsTimePaused());
}

}  // namespace
