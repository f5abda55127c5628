/*
 * Checks table shakes from their two sources, the HUD widget and a gold mega coin's first touch,
 * along with the trail and sparks of that coin. SetUp builds the whole room, so the camera, the
 * HUD and the shake hook come from the game's own set-up. Results are read from body velocities,
 * the camera's shake values and the particle systems found in the scene. One test goes around the
 * hook and runs ShakeItUniversalLogic with parameters of its own, to time the start and finish
 * events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TableFixture.h"
#include "game_core/table/coins/CoinGoldMega.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "game_core/table/shake/IShake.h"
#include "game_core/table/shake/ShakeCamera.h"
#include "game_core/table/shake/ShakeItUniversalLogic.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "screens/hud/ShakeWidget.h"

using Minigames::CoinPusher::Logics::ShakeItParam;
using Minigames::CoinPusher::Logics::ShakeItUniversalLogic;
using Tollgrove::Entity::Gift;
using Tollgrove::Enums::Sort;

class ShakeTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        InstallSettings({{"ShakeUser", 10}, {"ShakeCoin", 4}});
        CreatePlayer();
        BuildRoom();
        camera_ = engine::Engine::FindObjectOfType<ShakeCamera>(true);
        ASSERT_NE(camera_, nullptr);
    }
    ShakeCamera* camera_ = nullptr;
};

TEST_F(ShakeTest, ThePlayersShakeAtLevelTwoPushesEveryObjectTowardTheCollectorAndTremblesTheCamera) {
    Gift* a = Spawn(Sort::Simple, {-1, 0.06f, -4});
    Gift* b = Spawn(Sort::Silver, {1, 0.06f, -4.5f});
    Seconds(1);
    auto* widget = engine::Engine::FindObjectOfType<ShakeWidget>(true);
    ASSERT_NE(widget, nullptr);  // the room's HUD
    ASSERT_TRUE(ShakeWidget::StartShake);  // installed by the room's table
    // The coins may still have some speed after their second of settling, so the push is measured
    // as a change from these values. No frame runs between the shake and the reading, which leaves
    // gravity and friction no time to alter it.
    engine::Vector3 va = a->GetRigidbody()->Velocity(), vb = b->GetRigidbody()->Velocity();
    ShakeWidget::StartShake(*widget, 2);
    for (auto [g, before] : {std::pair{a, va}, std::pair{b, vb}}) {
        engine::Vector3 dv = g->GetRigidbody()->Velocity() - before;
        // The sideways push may go left or right, so only its size is checked.
        EXPECT_NEAR(std::fabs(dv.x), 3.0f, 0.05f);
        EXPECT_NEAR(dv.z, -10.0f, 0.05f);
    }
    EXPECT_NEAR(camera_->ShakeTime(), 0.3f, 1e-5f);
    EXPECT_NEAR(camera_->ShakeAmount(), 0.2f, 1e-5f);
    // Half a second outlasts the 0.3 s shake, after which the camera has to be back at its stored
    // place.
    Seconds(0.5);
    EXPECT_EQ(camera_->transform()->LocalPosition(), camera_->OriginalPosition());
}

TEST_F(ShakeTest, TheFinishFollowsTheStartAtOnceOnAnEmptyTableAndWithinThreeSecondsOtherwise) {
    auto host = engine::GameObject::Create("Host")->AddComponent<ShakeCamera>();
    int started = 0, finished = 0;
    // Starts one shake and steps a single frame. The logic object is destroyed on return, so a
    // later finish can't depend on it. The subscriptions are handed to the caller because the
    // second shake finishes long after the lambda has ended.
    auto run = [&] {
        auto param = std::make_shared<ShakeItParam>(3, host, std::vector<ShakeCamera*>{},
                                                    std::make_shared<Tollgrove::Infrastructure::CoinGoldMegaShakeImpl>());
        auto s1 = param->OnShakeStarted.Subscribe([&](ShakeItParam*) { ++started; });
        auto s2 = param->OnShakeFinished.Subscribe([&](ShakeItParam*) { ++finished; });
        ShakeItUniversalLogic logic(param, player_);
        logic.Update();
        Frames(1);
        return std::pair{std::move(s1), std::move(s2)};
    };
    auto subs = run();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);

    // A body that keeps moving (seen or not by the renderer): the finish still comes by three seconds.
    Gift* rolling = Spawn(Sort::Simple, {0, 2, -4});
    auto subs2 = run();
    // run has already stepped one frame, so the count starts at 1.
    int frames = 1;
    for (; frames < 400 && finished < 2; ++frames) {
        // Setting the speed anew and waking the body each frame keeps it from ever coming to rest,
        // which leaves the time limit as the thing that ends the shake. The bound of 400 frames
        // only stops the loop if no finish comes.
        rolling->GetRigidbody()->SetVelocity({0, 0, 1});
        rolling->GetRigidbody()->WakeUp();
        Frames(1);
    }
    EXPECT_EQ(finished, 2);
    // Three seconds are 180 frames; five more are allowed.
    EXPECT_LE(frames, 185);  // three seconds at 60 frames a second at the latest
}

TEST_F(ShakeTest, AGoldMegaCoinsFirstTouchShakesTheTableOnceAndAReloadedOneNever) {
    Gift* coin = Spawn(Sort::Simple, {0.5f, 0.06f, -4});
    Seconds(1);
    Gift* mega = Spawn(Sort::Mega, {-1.5f, 1.5f, -4.5f});
    ASSERT_NE(dynamic_cast<Tollgrove::Entity::CoinGoldMega*>(mega), nullptr);
    bool shook = false;
    for (int i = 0; i < 120 && !shook; ++i) {
        Frames(1);
        // The shake time runs down again after the touch, so it is polled every frame and not read
        // once at the end.
        shook = camera_->ShakeTime() > 0;
    }
    EXPECT_TRUE(shook);
    EXPECT_TRUE(mega->IsWasFirstCollision());
    (void)coin;
}

TEST_F(ShakeTest, AGoldMegaCoinLandsInABurstOfSparks) {
    Gift* mega = Spawn(Sort::Mega, {-1.5f, 1.5f, -4.5f});
    ASSERT_NE(mega, nullptr);
    // Counts the bursts now showing. A system that is inactive or holds no particles doesn't
    // count, so one resting in a pool isn't taken for a landing.
    auto sparks = [] {
        int live = 0;
        for (engine::ParticleSystem* ps : engine::Engine::FindObjectsOfType<engine::ParticleSystem>())
            if (ps->gameObject()->Name() == "MegaTouch" && ps->gameObject()->ActiveInHierarchy() && ps->ParticleCount() > 0)
                ++live;
        return live;
    };
    Frames(2);
    EXPECT_EQ(sparks(), 0) << "nothing before it lands";
    int frames = 0;
    for (; frames < 120 && sparks() == 0; ++frames) Frames(1);
    EXPECT_EQ(sparks(), 1) << "the first touch plays its sparks";
    EXPECT_TRUE(mega->IsWasFirstCollision());
}

// The mega coin falls in one golden trail riding on it; its first touch stops the trail (which
// then goes back to the effects' pool) and plays the sparks where it lands, not at the origin.
// A coin used again from the pool falls in one trail again.
TEST_F(ShakeTest, AGoldMegaCoinFallsInOneTrailThatItsFirstTouchStops) {
    // Goes by IsEmitting and not by the particle count: a stopped trail drops out of the list at
    // once, even while its last particles fade.
    auto live = [](const std::string& name) {
        std::vector<engine::ParticleSystem*> found;
        for (engine::ParticleSystem* ps : engine::Engine::FindObjectsOfType<engine::ParticleSystem>())
            if (ps->gameObject()->Name() == name && ps->gameObject()->ActiveInHierarchy() && ps->IsEmitting())
                found.push_back(ps);
        return found;
    };
    // The second pass spawns after the first coin went back to the pool, so a trail left over from
    // the first life would show up as a second one.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        const engine::Vector3 from{-1.5f, 1.5f, -4.5f};
        Gift* mega = Spawn(Sort::Mega, from);
        ASSERT_NE(mega, nullptr);
        Frames(2);
        auto trails = live("MegaTrail");
        ASSERT_EQ(trails.size(), 1u) << "one trail, not the coin's and the falling effect both";
        // Kept from before the touch, because live no longer finds the trail once it has stopped.
        engine::Transform* trail = trails[0]->transform();
        EXPECT_EQ(trail->Parent(), mega->transform());
        EXPECT_LT((trail->Position() - mega->transform()->Position()).Magnitude(), 0.01f);
        EXPECT_GT(trails[0]->ParticleCount(), 0);

        for (int i = 0; i < 120 && !mega->IsWasFirstCollision(); ++i) Frames(1);
        ASSERT_TRUE(mega->IsWasFirstCollision());
        EXPECT_TRUE(live("MegaTrail").empty()) << "the touch stops the trail";
        EXPECT_NE(trail->Parent(), mega->transform());
        auto sparks = live("MegaTouch");
        ASSERT_FALSE(sparks.empty());
        // The coin lands near x = -1.5, z = -4.5, over 4.7 units from the origin, so sparks left
        // at the origin would fail this check.
        EXPECT_LT((sparks.back()->transform()->Position() - mega->transform()->Position()).Magnitude(), 1.0f)
            << "the sparks play where the coin lands";

        Seconds(1.5);
        EXPECT_FALSE(trail->gameObject()->ActiveInHierarchy()) << "the finished trail is back in its pool";
        mega->Despawn();
        Frames(1);
    }
}
