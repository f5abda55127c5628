#include <gtest/gtest.h>

#include <vector>

#include "TableFixture.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/table/Collector.h"
#include "game_core/table/Spawner.h"
#include "game_core/table/TapZone.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UICamera.h"
#include "screens/score/ScoreLeftXpPopup.h"

using Tollgrove::Entity::Gift;
using Tollgrove::Enums::Sort;
using Tollgrove::Manager::Collector;
using Tollgrove::Spawners::Spawner;

namespace {

// Puts a resting object at a point without physics pulling it on.
Gift* Place(Gift* gift, engine::Vector3 at) {
    gift->GetRigidbody()->SetKinematic(true);
    gift->GetTransform()->SetPosition(at);
    return gift;
}

}  // namespace

class CollectorTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        InstallSettings();
        CreatePlayer();
        BuildRoom();
        subscriptions_ += Collector::OnGotObject.Subscribe([this](Collector*, Gift* g) { got_.push_back(g); });
    }
    bool OnTable(Gift* g) const {
        for (auto& ref : player_->AllCoins)
            if (ref.Get() == g) return true;
        return false;
    }
    std::vector<Gift*> got_;
    engine::SubscriptionSet subscriptions_;
};

TEST_F(CollectorTest, ATappedCoinIsPushedIntoTheCollectorAndCredited) {
    int removed = 0;
    subscriptions_ += GameEventHandler::OnRemovedCoins.Subscribe([&](int n) { removed += n; });
    engine::UICamera::lastWorldPosition = {0.4f, 2.0f, -1.7f};
    TapZone* zone = engine::Engine::FindObjectOfType<TapZone>();
    ASSERT_NE(zone, nullptr);
    zone->OnPress(true);
    ASSERT_EQ(player_->AllCoins.size(), 1u);
    Gift* coin = player_->AllCoins[0].Get();
    EXPECT_EQ(player_->Coins(), 99);
    EXPECT_EQ(removed, 1);
    EXPECT_NEAR(coin->GetTransform()->Position().y, 2.5f, 1e-4f);

    // Let it land, then help it over the front edge the way a pile would.
    Seconds(2);
    coin->GetRigidbody()->SetVelocity({0, 0, -3});
    coin->GetTransform()->SetPosition({0.4f, 0.1f, -6.4f});
    for (int i = 0; i < 300 && got_.empty(); ++i) Frames(1);
    ASSERT_EQ(got_.size(), 1u);
    EXPECT_EQ(got_[0], coin);
    // The tap drops a silver coin by the feature's chance, so what it pays is the coin's own.
    EXPECT_EQ(player_->Coins(), 99 + coin->Amount);
    EXPECT_EQ(player_->Xp(), coin->Experience);
    EXPECT_EQ(player_->Statistic().BasketDroppedCoins, 1);
    EXPECT_FALSE(Spawner::IsSpawned(Spawner::ENVIRONMENT, coin->GetTransform()));
    EXPECT_FALSE(OnTable(coin));
}

TEST_F(CollectorTest, ACoinOffTheSideIsLostAndDespawned) {
    Gift* coin = Spawn(Sort::Simple, {3.6f, 0.5f, -5.5f});
    for (int i = 0; i < 300 && player_->Statistic().OutsideDroppedCoins == 0; ++i) Frames(1);
    EXPECT_EQ(player_->Statistic().OutsideDroppedCoins, 1);
    EXPECT_TRUE(got_.empty());
    EXPECT_EQ(player_->Coins(), 100);
    EXPECT_FALSE(Spawner::IsSpawned(Spawner::ENVIRONMENT, coin->GetTransform()));
    EXPECT_FALSE(OnTable(coin));
}

TEST_F(CollectorTest, HandlesOneFallenObjectPerFrameInListOrder) {
    Gift* first = Place(Spawn(Sort::Simple, {0, 5, -3}), {0, -1, -8});
    Gift* second = Place(Spawn(Sort::Silver, {1, 5, -3}), {1, -1, -8});
    Frames(1);
    ASSERT_EQ(got_.size(), 1u);
    EXPECT_EQ(got_[0], first);
    Frames(1);
    ASSERT_EQ(got_.size(), 2u);
    EXPECT_EQ(got_[1], second);
}

TEST_F(CollectorTest, TheBoxEdgesAndTheFallHeightCountStrictly) {
    struct Case {
        engine::Vector3 at;
        bool collected, lost;
    };
    for (Case c : {Case{{0, -0.8f, -8}, false, false}, Case{{0, -0.80001f, -8}, true, false},
                   Case{{3, -1, -8}, false, true}, Case{{-3, -1, -8}, false, true}, Case{{0, -1, -6.888f}, false, true},
                   Case{{0, -1, -18.888f}, false, true}, Case{{2.99f, -1, -18.8f}, true, false}}) {
        got_.clear();
        int lost = player_->Statistic().OutsideDroppedCoins;
        Gift* g = Place(Spawn(Sort::Simple, {0, 5, -3}), c.at);
        Frames(1);
        EXPECT_EQ(got_.size(), c.collected ? 1u : 0u) << c.at.x << " " << c.at.y << " " << c.at.z;
        EXPECT_EQ(player_->Statistic().OutsideDroppedCoins - lost, c.lost ? 1 : 0) << c.at.x << " " << c.at.z;
        if (!c.collected && !c.lost) g->Despawn();
    }
}

TEST_F(CollectorTest, AnXpCoinPaysCoinsButNoExperience) {
    int xpEvents = 0, delivered = 0;
    subscriptions_ += GameEventHandler::OnAddedXp.Subscribe([&](const AddXpParams&) { ++xpEvents; });
    subscriptions_ += ScoreLeftXpPopup::ScoreXpAnimationTrigger.Subscribe(
        [&](const ScoreXpAnimationTriggerParams& p) { delivered += p.Amount; });
    Gift* xp = Place(Spawn(Sort::XP, {0, 5, -3}), {0, -1, -8});
    EXPECT_GE(xp->Experience, 17);  // 15..24 plus the special-coin extra of 2
    EXPECT_LE(xp->Experience, 26);
    Frames(1);
    EXPECT_EQ(player_->Coins(), 100 + xp->Amount);
    // The experience comes only with the coin's popup beside the table (here at once: without a
    // popup manager the popup is skipped, and a skipped popup still delivers it), never the hub.
    EXPECT_EQ(player_->Xp(), delivered);
    EXPECT_EQ(xpEvents, 0);
}

TEST_F(CollectorTest, ObjectsOutOfPlayCountAsLost) {
    // Sunk into the table inside its footprint: lost at once.
    Gift* sunk = Place(Spawn(Sort::Simple, {0, 1, -4}), {0.5f, -0.3f, -4.0f});
    Frames(2);
    EXPECT_FALSE(OnTable(sunk));
    EXPECT_EQ(player_->Statistic().OutsideDroppedCoins, 1);

    // Behind the pusher on the table: lost after a few seconds there, not before.
    Gift* behind = Place(Spawn(Sort::Silver, {0, 1, -4}), {1.0f, 0.05f, 2.6f});
    Seconds(2.5);
    EXPECT_TRUE(OnTable(behind));
    Seconds(1.0);
    EXPECT_FALSE(OnTable(behind));
    EXPECT_EQ(player_->Statistic().OutsideDroppedCoins, 2);

    // Lying in front of the pusher is in play.
    Gift* front = Place(Spawn(Sort::Simple, {0, 1, -4}), {0, 0.05f, -5.0f});
    Seconds(4);
    EXPECT_TRUE(OnTable(front));
    EXPECT_TRUE(got_.empty());
}
