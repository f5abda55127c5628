/*
 * Checks how prizes are put on show and how they return to play. Pose components are tested on
 * single objects first: Initialize applies the pose, and Deinitialization ends the display. The
 * room tests then follow whole presentations started through the spawner, where a presentation
 * takes one of three points or waits in a queue until one comes free. Both fixtures need settings
 * and a player, and the second adds the room on top.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game_core/table/prizes/AdjusterPrize.h"
#include "game_core/table/Spawner.h"
#include "game_core/table/prizes/SpawnerPrize.h"
#include "game_core/table/TableContent.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using Tollgrove::Entity::Gift;
using Tollgrove::Enums::Sort;
using Tollgrove::Modifier::AdjusterScorePrize;
using Tollgrove::Spawners::Spawner;

class PrizePresentationTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        InstallSettings();
        CreatePlayer();
    }
};

TEST_F(PrizePresentationTest, ADisplayPoseHoldsTheObjectWithoutPhysicsAndIsAppliedAndUndoneOnce) {
    Gift* coin = Spawn(Sort::Simple, {0, 1, -3});
    auto* pose = coin->gameObject()->AddComponent<Tollgrove::Modifier::AdjusterPrizeSpawn>();
    pose->Position = {0.1f, 0.2f, 0.3f};
    pose->Rotation = {0, 90, 0};
    pose->Scale = {2, 2, 2};
    auto* body = coin->GetRigidbody();
    auto* collider = coin->GetComponent<engine::Collider>();
    pose->Initialize();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FALSE(collider->Enabled());
    EXPECT_NEAR(coin->transform()->LocalPosition().y, 0.2f, 1e-5f);
    EXPECT_NEAR(coin->transform()->LocalScale().x, 2, 1e-5f);
    // A second application leaves a pose moved meanwhile as it is.
    coin->transform()->SetLocalPosition({0, 5, 0});
    pose->Initialize();
    EXPECT_NEAR(coin->transform()->LocalPosition().y, 5, 1e-5f);

    pose->Deinitialization();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    EXPECT_TRUE(collider->Enabled());
    EXPECT_NEAR(coin->transform()->LocalScale().x, 2, 1e-5f);  // the pose is not undone
    // Set by hand so that a second undo which still acted would be noticed: it would switch the
    // body back to physics.
    body->SetKinematic(true);
    pose->Deinitialization();  // undone twice: nothing more
    EXPECT_TRUE(body->IsKinematic());
}

TEST_F(PrizePresentationTest, AScoreCopyFromThePoolGoesBackQuietlyAndOneFromNoPoolIsDestroyed) {
    int disappeared = 0;
    auto sub = Gift::OnDisappeared.Subscribe([&](Gift*) { ++disappeared; });

    // The score messages spawn their copies without notifications and without the player.
    Gift* pooled = Spawner::SpawnCoin("Coin", Sort::Silver, {0, 2, -3}, engine::Quaternion::identity(), false, false);
    ASSERT_NE(pooled, nullptr);
    auto* pose = pooled->gameObject()->AddComponent<AdjusterScorePrize>();
    pose->Scale = {3, 3, 3};
    pose->Initialize();
    EXPECT_EQ(pooled->gameObject()->Layer(), AdjusterScorePrize::PopupLayer);
    pose->Deinitialization();
    EXPECT_FALSE(Spawner::IsSpawned(Spawner::ENVIRONMENT, pooled->transform()));
    // A pooled object is used again, so the popup layer and the scale of 3 must be gone when it
    // returns, or the next coin drawn from the pool would inherit them.
    EXPECT_EQ(pooled->gameObject()->Layer(), TableContent::CoinLayer);
    EXPECT_NEAR(pooled->transform()->LocalScale().x, 1, 1e-5f);
    EXPECT_EQ(disappeared, 0);

    // Built straight from the template, so no pool knows this copy and ending its pose has to
    // destroy it.
    engine::GameObject* copy = engine::Templates::Instantiate("CoinSilver", {0, 2, -3}, engine::Quaternion::identity());
    // The reference turns false once its object is destroyed, where the raw pointer could no
    // longer be tested.
    engine::Ref<engine::GameObject> ref(copy);
    auto* copyPose = copy->AddComponent<AdjusterScorePrize>();
    copyPose->Initialize();
    copyPose->Deinitialization();
    // Gives the destruction a frame to take effect before the reference is checked.
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(disappeared, 0);
}

class PresentationInRoomTest : public PrizePresentationTest {
protected:
    void SetUp() override {
        PrizePresentationTest::SetUp();
        BuildRoom();
        // The presenter is reached through the room's spawner, so this has to come after
        // BuildRoom.
        presenter_ = Spawner::Instance()->prizeSpawner.Get();
        // A fatal failure during SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(presenter_, nullptr);
    }
    using Area = Tollgrove::Spawners::PrizeSpawnerArea;
    // Active marks a point as available, not as occupied.
    bool Free(Area a) const { return presenter_->Area().at(a).Active; }
    Tollgrove::Spawners::SpawnerPrize* presenter_ = nullptr;
};

TEST_F(PresentationInRoomTest, PointsAreTakenMiddleRightLeftAndPresentationsBeyondThreeWait) {
    // Five requests meet three points, so three bars hang at once and two wait.
    for (int i = 0; i < 5; ++i) Spawner::SpawnCoinWithAnimation("Gold", Sort::Bar);
    EXPECT_FALSE(Free(Area::MIDDLE));
    EXPECT_FALSE(Free(Area::RIGHT));
    EXPECT_FALSE(Free(Area::LEFT));
    EXPECT_EQ(presenter_->QueueSize(), 2u);
    ASSERT_EQ(player_->AllCoins.size(), 3u);  // on the player's table from the start
    // Hanging in its pose above the middle point, without physics.
    Gift* first = player_->AllCoins[0].Get();
    EXPECT_TRUE(first->GetRigidbody()->IsKinematic());
    EXPECT_NEAR(first->transform()->Position().x, 0.0f, 0.05f);
    EXPECT_NEAR(first->transform()->Position().y, 1.0f, 0.05f);

    // The effects drop their bars, then end three seconds later; the waiting ones take the points.
    Seconds(1.6);
    EXPECT_FALSE(first->GetRigidbody()->IsKinematic());
    Seconds(3.0);
    EXPECT_EQ(presenter_->QueueSize(), 0u);
    EXPECT_EQ(player_->AllCoins.size(), 5u);
    // The waiting pair started at the latest 4.6 s in, and a bar's whole presentation fits in
    // about 4.6 s, so five more seconds see every point free again.
    Seconds(5.0);
    EXPECT_TRUE(Free(Area::MIDDLE) && Free(Area::RIGHT) && Free(Area::LEFT));
}

TEST_F(PresentationInRoomTest, APresentationThatSpawnsNothingLeavesItsPointFree) {
    // No prize has this name, so nothing appears, and the point must not stay taken by an empty
    // presentation.
    Spawner::SpawnCoinWithAnimation("NoSuchPrize", Sort::Blue);
    EXPECT_TRUE(Free(Area::MIDDLE));
    EXPECT_TRUE(player_->AllCoins.empty());
    // An object taken off the table while it hangs frees its point too.
    Spawner::SpawnCoinWithAnimation("SecretBox", Sort::None);
    ASSERT_EQ(player_->AllCoins.size(), 1u);
    EXPECT_FALSE(Free(Area::MIDDLE));
    player_->AllCoins[0]->Despawn();
    // Far shorter than the three seconds an effect runs on after its drop, so it is the removal
    // that frees the point, not the normal end.
    Seconds(0.2);
    EXPECT_TRUE(Free(Area::MIDDLE));
}
