/*
 * Checks how the walls rise, stay up and go down when ActivateWalls is raised. A small animator
 * built in SetUp() gives the two movements a known length of 0.5 s each, In() tells which one is
 * playing, and IsWaiting() marks the count between them. The tests step frames until one of these
 * changes and then measure game time or raise the event again.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game_core/table/CoinWalls.h"
#include "game_core/table/Walls.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Time.h"

using Tollgrove::Walls;
using Tollgrove::Entity::CoinWalls;

class WallsTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        InstallSettings({{"Walls", 5}});
        CreatePlayer();
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("Rise", engine::AnimatorController::ParameterType::Trigger);
        c->AddParameter("Lower", engine::AnimatorController::ParameterType::Trigger);
        auto& base = c->AddLayer("Base Layer");
        base.AddState("Down").length = 1;
        // The any-state transitions lead only to Rise and Lower, so after the first coin the
        // animator never returns to Down; lowered walls stay in Lower.
        base.AddState("Rise").length = 0.5f;  // each holds its end pose until the next trigger
        base.AddState("Lower").length = 0.5f;
        base.AddAnyStateTransition("Rise").When("Rise");
        base.AddAnyStateTransition("Lower").When("Lower");
        auto* g = engine::GameObject::Create("Walls");
        animator_ = g->AddComponent<engine::Animator>(c);
        walls_ = g->AddComponent<Walls>();
        Frames(1);
    }
    bool In(const char* state) const { return animator_->GetCurrentAnimatorStateInfo(0).IsName(state); }
    engine::Animator* animator_ = nullptr;
    Walls* walls_ = nullptr;
};

TEST_F(WallsTest, AWallsCoinRaisesThemForTheFeatureSecondsThenLowersThem) {
    CoinWalls::ActivateWalls.Raise();
    Seconds(0.3);
    EXPECT_TRUE(In("Rise"));
    // The frame limit turns walls that never get up into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 120 && !walls_->IsWaiting(); ++i) Frames(1);
    ASSERT_TRUE(walls_->IsWaiting());
    double up = engine::Time::GameTime();
    for (int i = 0; i < 1200 && walls_->IsWaiting(); ++i) Frames(1);
    // 5 s count in 51 steps of 0.1 s (the single-precision rest), each step at least 0.1 s.
    EXPECT_GE(engine::Time::GameTime() - up, 5.1);
    // Above the floor of 5.1 s this leaves 1.1 s for 51 steps, about 0.02 s of overrun each.
    EXPECT_LT(engine::Time::GameTime() - up, 6.2);
    EXPECT_TRUE(In("Lower"));
}

TEST_F(WallsTest, ASecondCoinRestartsTheCountAtTheFullDuration) {
    CoinWalls::ActivateWalls.Raise();
    Seconds(3.5);  // up, about 2.8 s counted
    ASSERT_TRUE(walls_->IsWaiting());
    CoinWalls::ActivateWalls.Raise();
    // Read before another frame runs, so the event itself has to reset the count.
    EXPECT_FLOAT_EQ(walls_->Delay(), 5.0f);
    // Without the restart about 2.2 s would have been left. The new count needs at least 5.1 s, so
    // it is still running after 5.0 s and over after 6.5 s.
    Seconds(5.0);
    EXPECT_TRUE(walls_->IsWaiting());
    Seconds(1.5);
    EXPECT_FALSE(walls_->IsWaiting());
}

TEST_F(WallsTest, ACoinWhileTheyGoDownRaisesThemAgain) {
    CoinWalls::ActivateWalls.Raise();
    for (int i = 0; i < 600 && !In("Lower"); ++i) Frames(1);
    ASSERT_TRUE(In("Lower"));
    CoinWalls::ActivateWalls.Raise();
    // The walls have to rise again first; the count does not start with the coin.
    EXPECT_FALSE(walls_->IsWaiting());
    Seconds(1.5);
    EXPECT_TRUE(walls_->IsWaiting() || In("Rise"));
}
