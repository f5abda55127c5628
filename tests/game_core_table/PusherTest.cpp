/*
 * Drives a hand-built pusher frame by frame and checks how far its strokes reach, how a mega coin
 * lengthens one and that its extra coins arrive. SetUp puts the mover, the mega effect and the
 * animation mover on one object beside a spawner and a pour grid, and counts three of the mover's
 * events. The tests raise DroppedMegaThrongle by hand in place of a collected coin, then let Track
 * run frames while it records the extremes of the pusher's z.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TableFixture.h"
#include "game_core/table/coins/CoinMegaThrongle.h"
#include "game_core/table/coins/MegaThrongleEffect.h"
#include "game_core/table/PusherAnimationMover.h"
#include "game_core/table/PusherEffect.h"
#include "game_core/table/PusherMover.h"
#include "game_core/table/PourArea.h"
#include "game_core/table/Spawner.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using Tollgrove::Entity::CoinMegaThrongle;

class PusherTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        InstallSettings();
        CreatePlayer();
        engine::GameObject::Create("Spawner")->AddComponent<Tollgrove::Spawners::Spawner>();
        engine::GameObject::Create("Pour")->AddComponent<PourArea>();
        // Two rows of five points: i = 7 is column 2 of row 1, so x = 0 and z = -3.35. The points
        // go in before CreateRows and CreateMap, which take no arguments and work from what was
        // added.
        for (int i = 0; i < 10; ++i) PourArea::AddPoint({-2.0f + i % 5, 3.1f, -2.6f - (i / 5) * 0.75f});
        PourArea::CreateRows();
        PourArea::CreateMap();
        auto* g = engine::GameObject::Create("Pusher");
        g->transform()->SetPosition({0, 0.3f, -0.01f});
        g->AddComponent<engine::BoxCollider>()->SetSize({6, 0.6f, 3});
        g->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        auto* glow = engine::GameObject::Create("Glow", g->transform());
        glow->SetActive(false);
        mover_ = g->AddComponent<PusherMover>();
        g->AddComponent<MegaThrongleEffect>()->Effect = glow->AddComponent<PusherEffect>();
        animation_ = g->AddComponent<Tollgrove::Pusher::PusherAnimationMover>();
        subs_ += PusherMover::StartMoving.Subscribe([this] { ++starts_; });
        subs_ += PusherMover::LongPullOutMax.Subscribe([this] { ++longPulls_; });
        subs_ += PusherMover::FinishedLongMoving.Subscribe([this] { ++finished_; });
    }
    float Z() const { return mover_->transform()->Position().z; }
    // Runs while tracking the depth range the pusher covered.
    void Track(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            lowest_ = std::min(lowest_, Z());
            highest_ = std::max(highest_, Z());
        }
    }
    PusherMover* mover_ = nullptr;
    Tollgrove::Pusher::PusherAnimationMover* animation_ = nullptr;
    int starts_ = 0, longPulls_ = 0, finished_ = 0;
    // highest_ starts below any depth the pusher reaches, so the first sample replaces it. lowest_
    // can start at 0 because the pusher begins at -0.01 and moves toward negative z.
    float lowest_ = 0, highest_ = -10;
    engine::SubscriptionSet subs_;
};

TEST_F(PusherTest, TheUsualStrokeRunsBetweenItsLimits) {
    Track(9.2);  // two full strokes of 2 x 2.26 units at 1 unit a second
    // At 1 unit a second a frame covers about 0.017 units, so 0.03 allows for a turn that falls
    // between two samples.
    EXPECT_NEAR(lowest_, -2.27f, 0.03f);
    EXPECT_NEAR(highest_, -0.01f, 0.03f);
    EXPECT_EQ(starts_, 2);
    EXPECT_EQ(longPulls_, 0);
    EXPECT_EQ(finished_, 0);
}

TEST_F(PusherTest, AMegaCoinLengthensOneStrokeAndPoursItsCoins) {
    Frames(30);  // on the way forward
    CoinMegaThrongle::DroppedMegaThrongle.Raise();
    EXPECT_NEAR(mover_->currentMax, -3.4f, 0.01f);
    // Half a second of the way is done, so the front at -3.4 is about 2.9 s off. The remaining 1.1
    // s bring the pusher back to about -2.29.
    Track(4.0);
    EXPECT_EQ(longPulls_, 1);
    EXPECT_NEAR(lowest_, -3.4f, 0.03f);
    EXPECT_TRUE(mover_->IsUsualMode());
    EXPECT_EQ(finished_, 1);  // passed -2.57 on the way back
    // The pour: seven coins, 0.1 s apart, all on the player's table.
    EXPECT_EQ(player_->AllCoins.size(), 7u);
}

TEST_F(PusherTest, AMegaCoinDuringAMegaStrokeWaitsForTheNextForwardStroke) {
    auto* effect = mover_->GetComponent<MegaThrongleEffect>();
    CoinMegaThrongle::DroppedMegaThrongle.Raise();
    CoinMegaThrongle::DroppedMegaThrongle.Raise();
    EXPECT_EQ(animation_->Pending(), 1u);
    EXPECT_EQ(effect->Amounts(), 2);
    Track(7.0);  // out to -3.4 and back to the rear limit
    EXPECT_EQ(longPulls_, 1);
    EXPECT_EQ(animation_->Pending(), 0u);  // taken at the rear turn
    // The queued coin has already begun its own long stroke: 3.39 units each way take 6.78 s of
    // the 7.
    EXPECT_FALSE(mover_->IsUsualMode());
    Track(4.0);
    EXPECT_EQ(longPulls_, 2);
    EXPECT_EQ(effect->Amounts(), 0);
}

TEST_F(PusherTest, AMegaStrokeOfNoExtraDistanceStillEndsAtTheNextFrontTurn) {
    // With no extra distance the long stroke ends at the usual front limit, so its end has to be
    // noticed by the turn itself and not by a farther depth.
    InstallSettings({{"PusherDistance", 0}});
    auto* effect = mover_->GetComponent<MegaThrongleEffect>();
    CoinMegaThrongle::DroppedMegaThrongle.Raise();
    EXPECT_FALSE(mover_->IsUsualMode());
    Track(3.0);  // one forward stroke to the usual front limit
    EXPECT_EQ(longPulls_, 1);
    EXPECT_TRUE(mover_->IsUsualMode());
    Seconds(1.5);
    EXPECT_EQ(player_->AllCoins.size(), 7u);  // poured
    EXPECT_EQ(effect->Amounts(), 0);         // the glow goes out
}
