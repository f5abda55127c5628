/*
 * Follows table objects from spawn to collection: their sounds, mass, angle, return to the pool
 * and events, and the grid on which poured coins appear. Objects come from a shared pool, so
 * several tests check what a reused object keeps and what Despawn resets. PourTest adds a spawner
 * and a grid of fifteen points, then reads the poured positions from the player's coins. The light
 * strike test builds the whole room, because the room supplies the strike that the effect copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "TableFixture.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/audio/CoinPusherUtility.h"
#include "game_core/Const.h"
#include "game_core/table/coins/CoinMegaThrongle.h"
#include "game_core/table/coins/MegaThrongleEffect.h"
#include "game_core/table/prizes/DroppedGoldParams.h"
#include "game_core/table/prizes/GoldBar.h"
#include "game_core/table/PourArea.h"
#include "game_core/table/Spawner.h"
#include "game_core/table/TableContent.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/pool/PoolManager.h"
#include "platform/physics/Rigidbody.h"

using CoinPusher::CoinPusherUtility;
using Tollgrove::Entity::Gift;
using Tollgrove::Enums::Sort;
using Tollgrove::Spawners::Spawner;

class TableObjectsTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        InstallSettings();
        CreatePlayer();
    }
};

TEST(CoinPusherUtilityTest, LandingSoundsByForceAtTheBorders) {
    EXPECT_EQ(CoinPusherUtility::GetSoundHit(7), "CoinLandLow");
    // A force of exactly 15 still belongs to the middle band; just above it the high sound begins.
    EXPECT_EQ(CoinPusherUtility::GetSoundHit(15), "CoinLandMed");
    EXPECT_EQ(CoinPusherUtility::GetSoundHit(15.01f), "CoinLandHigh");
}

TEST_F(TableObjectsTest, PlayingASoundWithoutAPlayerLogsAndPlaysNothing) {
    Gift* coin = Spawn(Sort::Simple, {0, 1, -3});
    // The coin is spawned first, since spawning adds it to the player. The frame after Destroy
    // lets the player go before a sound is asked for.
    engine::Destroy(player_->gameObject());
    Frames(1);
    engine::Log::Capture log;
    AudioManager::PlaySound("Coin_Drop", 1.0f);
    EXPECT_TRUE(log.Contains("[AUDIO] Failed to play Sound Coin_Drop, "));
    // The carry sound too: a table object's frame goes on without a player.
    EXPECT_NO_THROW(AudioManager::PlaySound3DAtTransformAndForget(*coin, ElementEvent::Carry, coin->transform()));
    EXPECT_TRUE(log.Contains("[AUDIO] Failed to play Sound Coin_Carry, "));
}

TEST_F(TableObjectsTest, MassBandsAtTheirBorders) {
    struct Case {
        float x;
        float mass;  // 0: no mass written
    };
    // Both borders of each band are tried, and they don't mirror each other: 0.9 is read at -0.926
    // and at 1.08. The last case, 0.552, lies between those two and still leaves the stored mass
    // at 0.
    for (Case c : {Case{-0.926f, 0.9f}, Case{1.08f, 0.9f}, Case{-1.421f, 1.0f}, Case{1.566f, 1.0f},
                   Case{-1.943f, 1.1f}, Case{2.07f, 1.1f}, Case{0.552f, 0}}) {
        // A fresh object each time: a pooled one keeps the mass of its first life.
        TableContent::Register();
        auto* g = engine::Templates::Instantiate("CoinSimple", {c.x, 1, -3}, engine::Quaternion::identity());
        Gift* gift = g->GetComponent<Gift>();
        // Called by hand because the template is instantiated directly and not through the
        // spawner.
        gift->Initialize();
        EXPECT_FLOAT_EQ(gift->StoredMass(), c.mass) << c.x;
        engine::Destroy(g);
    }
}

TEST_F(TableObjectsTest, AnObjectKeepsTheBandWhereItWasFirstWeighed) {
    Gift* coin = Spawn(Sort::Simple, {0, 1, -3});
    coin->GetTransform()->SetPosition({2.0f, 1, -3});
    // x = 2.0 is past the 1.566 where a fresh coin gets 1.0, yet weighing again must leave the 0.9
    // it got at x = 0.
    coin->UpdateMass();
    EXPECT_FLOAT_EQ(coin->GetRigidbody()->Mass(), 0.9f);
    Gift* bar = Spawn(Sort::Bar, {0, 1, -3}, "Gold");
    EXPECT_FLOAT_EQ(bar->GetRigidbody()->Mass(), 1.35f);

    coin->Despawn();  // reused from the pool far to the side: still 0.9
    Gift* again = Spawn(Sort::Simple, {2.5f, 1, -3});
    // Proves that the pool returned the same object. With a new one the mass check below would say
    // nothing about reuse.
    EXPECT_EQ(again, coin);
    EXPECT_FLOAT_EQ(again->GetRigidbody()->Mass(), 0.9f);
}

TEST_F(TableObjectsTest, CoinsSpawnTurnedWithinThirtyDegrees) {
    // The angle varies from spawn to spawn, so forty are sampled.
    for (int i = 0; i < 40; ++i) {
        Gift* coin = Spawn(Sort::Simple, {0, 1, -3});
        float yaw = coin->GetTransform()->EulerAngles().y;
        // Brings the angle from 0 to 360 into a signed range: 340 becomes -20, which is within the
        // thirty degrees.
        if (yaw > 180) yaw -= 360;
        EXPECT_LE(std::fabs(yaw), 30.01f);
        // The turn is a whole number of degrees.
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);
        coin->Despawn();
    }
}

TEST_F(TableObjectsTest, DespawnResetsTheObjectAndRaisesOnDisappeared) {
    std::vector<Gift*> gone;
    auto sub = Gift::OnDisappeared.Subscribe([&](Gift* g) { gone.push_back(g); });
    Gift* coin = Spawn(Sort::Simple, {0, 1, -3});
    // Each value is moved away from its resting state first, so the checks after Despawn can tell
    // a reset from a value that never changed.
    coin->WasFirstCollisionEnter(true);
    coin->PlaySoundHit(false);
    coin->GetTransform()->SetLocalScale({2, 2, 2});
    coin->Despawn();
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0], coin);
    EXPECT_FALSE(coin->IsWasFirstCollision());
    EXPECT_TRUE(coin->IsPlaySoundHit());
    EXPECT_EQ(coin->GetTransform()->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_FALSE(Spawner::IsSpawned(Spawner::ENVIRONMENT, coin->GetTransform()));
}

TEST_F(TableObjectsTest, CollectionStepsOfTheEventKinds) {
    int mega = 0;
    std::vector<int> gold;
    auto s1 = Tollgrove::Entity::CoinMegaThrongle::DroppedMegaThrongle.Subscribe([&] { ++mega; });
    auto s2 = Tollgrove::Entity::GoldBar::DroppedGold.Subscribe(
        [&](Tollgrove::Logics::DroppedGoldParams& p) { gold.push_back(p.GetAmount()); });
    // DroppedBasket is called directly, in place of the object falling into the collector.
    Spawn(Sort::MegaThrongle, {0, 1, -3})->DroppedBasket();
    Gift* bar = Spawn(Sort::Bar, {0, 1, -3}, "Gold");
    // The amount set on the bar has to arrive in the event's parameters, where the handler above
    // reads it as 3.
    bar->Amount = 3;
    bar->DroppedBasket();
    EXPECT_EQ(mega, 1);
    EXPECT_EQ(gold, (std::vector<int>{3}));
    EXPECT_EQ(Const::GetSoundForEntity(*bar, ElementEvent::Carry), "GoldBar_Carry");
    EXPECT_EQ(Const::GetSoundForEntity(*Spawn(Sort::Silver, {0, 1, -3}), ElementEvent::Carry), "Coin_Carry");
}

TEST_F(TableObjectsTest, SpawnWithoutEventsSendsNoneAndKeepsThePoolsSwitch) {
    TableContent::Register();
    auto* pool = engine::PoolManager::CreatePool(Spawner::ENVIRONMENT);
    ASSERT_TRUE(pool->SendNotifications());
    // Silence must hold for this spawn alone. The pool's switch is on before the call and has to
    // be on after it, or later spawns from the pool would send nothing.
    Gift* coin = Spawner::SpawnCoin("Coin", Sort::XP, {0, 1, -3}, engine::Quaternion::identity(), false, false);
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(pool->SendNotifications());
    EXPECT_EQ(coin->Experience, 1);  // not initialised: the template's value
    EXPECT_TRUE(player_->AllCoins.empty());
}

// Lays out three rows of five points. The index is row times five plus column, so point 9 is the
// last column of the middle row, at x = 2 and z = -3.35.
class PourTest : public TableObjectsTest {
protected:
    void SetUp() override {
        TableObjectsTest::SetUp();
        engine::GameObject::Create("Spawner")->AddComponent<Tollgrove::Spawners::Spawner>();
        engine::GameObject::Create("Pour")->AddComponent<PourArea>();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 5; ++column)
                PourArea::AddPoint({-2.0f + column, 3.1f, -2.6f - row * 0.75f});
        PourArea::CreateRows();
        PourArea::CreateMap();
    }
    // Installs the coin count, pours at depth z and returns the positions of all the player's
    // coins, including those of earlier pours in the same test. Two seconds are enough for 17
    // coins that come 0.1 s apart.
    std::vector<engine::Vector3> Poured(int coins, float z) {
        InstallSettings({{"MegaThrongleCoins", coins}});
        Spawner::PourCoins(z);
        Seconds(2);
        std::vector<engine::Vector3> out;
        for (auto& ref : player_->AllCoins) out.push_back(ref.Get()->GetTransform()->Position());
        return out;
    }
};

TEST_F(PourTest, RowsAndTheRowOfADepth) {
    // Three lines of points make two rows, each reaching from one line to the next and shifted by
    // 0.51, so row 0 runs from -2.09 to -2.84.
    ASSERT_EQ(PourArea::Rows.size(), 2u);
    EXPECT_NEAR(PourArea::Rows[0].Z1, 0.51f - 2.6f, 1e-5f);
    EXPECT_NEAR(PourArea::Rows[0].Z2, 0.51f - 3.35f, 1e-5f);
    EXPECT_EQ(PourArea::GetIndexRow(-3.0f), 0);
    EXPECT_EQ(PourArea::GetIndexRow(5.0f), 0);  // in no row
    // Past the grid: the same column of the last row, never the origin inside the pusher.
    EXPECT_EQ(PourArea::GetPoint(99), PourArea::GetPoint(14));
    // Column 0 is kept: 15 is the first index past the grid and falls back to 10, the first point
    // of the last row.
    EXPECT_EQ(PourArea::GetPoint(15), PourArea::GetPoint(10));
}

TEST_F(PourTest, APourLargerThanTheGridKeepsEveryCoinOnTheGrid) {
    auto p = Poured(17, 1.0f);  // four rows wanted, three on the grid
    // Seventeen coins are three full rows of five and two more, and those two must still be given
    // places on the grid.
    ASSERT_EQ(p.size(), 17u);
    for (const auto& position : p) EXPECT_LT(position.z, -2.0f);  // in front of the pusher
}

TEST_F(PourTest, SevenCoinsFillARowAndAShortRow) {
    auto p = Poured(7, 1.0f);
    ASSERT_EQ(p.size(), 7u);
    // The full row is filled from its last point to its first: coin 0 takes point 9 and coin 4
    // takes point 5, so x runs from 2 down to -2.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(p[i].x, PourArea::GetPoint(9 - i).x, 1e-4f) << i;
    // An even remainder is centred between points. Points 1 and 2 lie at x = -1 and 0, which gives
    // -0.5.
    EXPECT_NEAR(p[5].x, -0.5f, 1e-4f);  // middle of points 1 and 2
    EXPECT_NEAR(p[6].x, 1.5f, 1e-4f);   // middle of points 3 and 4
    EXPECT_NEAR(p[5].z, PourArea::GetPoint(4).z, 1e-4f);
}

TEST_F(PourTest, AShortPourOnly) {
    auto p = Poured(3, -3.5f);  // row 0: one row, all of it short
    ASSERT_EQ(p.size(), 3u);
    // An odd remainder sits on the points themselves: three coins take points 1, 2 and 3 at x =
    // -1, 0 and 1, which leaves both ends free.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p[i].x, PourArea::GetPoint(i + 1).x, 1e-4f);
        EXPECT_NEAR(p[i].z, PourArea::GetPoint(4).z, 1e-4f);
    }
    // A pour of zero adds no coin, so the three from the first pour are still the whole count.
    EXPECT_TRUE(Poured(0, 0).size() == 3u);  // nothing more
}

TEST_F(TableObjectsTest, AMegaCoinSendsALightStrikeUpFromThePusher) {
    BuildRoom();
    auto* mega = engine::Engine::FindObjectOfType<MegaThrongleEffect>();
    ASSERT_NE(mega, nullptr);
    engine::GameObject* original = mega->LightStrike.Get();
    ASSERT_NE(original, nullptr) << "the room sets the strike the effect copies";
    EXPECT_FALSE(original->ActiveSelf());
    // Collects the strikes now showing among the effect's children. The original stays inactive,
    // so it isn't counted even if it is one of them.
    auto strikes = [&] {
        std::vector<engine::ParticleSystem*> shown;
        for (engine::Transform* child : mega->transform()->Children())
            if (auto* ps = child->gameObject()->GetComponent<engine::ParticleSystem>())
                if (child->gameObject()->ActiveInHierarchy() && ps->ParticleCount() > 0) shown.push_back(ps);
        return shown;
    };
    EXPECT_TRUE(strikes().empty());
    Tollgrove::Entity::CoinMegaThrongle::DroppedMegaThrongle.Raise();
    // A few frames give the strike time to emit, since one without particles isn't counted.
    Frames(3);
    ASSERT_EQ(strikes().size(), 1u);
    // A second mega coin replays the same strike rather than adding another.
    Frames(60);
    Tollgrove::Entity::CoinMegaThrongle::DroppedMegaThrongle.Raise();
    Frames(3);
    EXPECT_EQ(strikes().size(), 1u);
}
