/*
 * Drives the coin slots, the tap zone and the coin timer of the table by presses and elapsed time.
 * Tap() puts a world position into UICamera and presses the zone; an accepted press raises
 * UserDroppedCoin, which dropped_ counts, and unloads a slot, which Loaded() shows. The coin
 * balance is a second gate beside the slots, so a press can fail on either one. Refills and
 * regeneration show up as Frames() and Seconds() move the clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TableFixture.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/table/coins/CoinLimiterManager.h"
#include "game_core/table/CoinSlotView.h"
#include "game_core/table/NextInTimer.h"
#include "game_core/table/TablePopups.h"
#include "game_core/table/TapZone.h"
#include "platform/engine/Time.h"
#include "platform/ui/UICamera.h"

using Tollgrove::Manager::CoinLimiterManager;
using Tollgrove::Manager::CoinSlotView;

class TapAndSlotsTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        InstallSettings();
        CreatePlayer();
        engine::GameObject::Create("Hub")->AddComponent<GameEventHandler>();
        auto* manager = engine::GameObject::Create("Slots");
        limiter_ = manager->AddComponent<CoinLimiterManager>();
        // The limiter and slots_ receive the slots in the same order, so index i in Loaded() is
        // entry i of the limiter's list.
        for (int i = 0; i < 3; ++i) {
            slots_.push_back(engine::GameObject::Create("Slot", manager->transform())->AddComponent<CoinSlotView>());
            limiter_->slots.emplace_back(slots_.back());
        }
        zone_ = engine::GameObject::Create("Tap")->AddComponent<TapZone>();
        subs_ += TapZone::UserDroppedCoin.Subscribe([this] { ++dropped_; });
        Frames(1);
    }
    void TearDown() override {
        // The hook is static and may still hold a lambda that refers to locals of the finished
        // test body.
        TablePopups::ShowOutOfCoins = nullptr;
        TableFixture::TearDown();
    }
    void Tap(float z = 0) {
        engine::UICamera::lastWorldPosition = {0, 2, z};
        zone_->OnPress(true);
    }
    std::vector<bool> Loaded() const {
        std::vector<bool> out;
        for (auto* s : slots_) out.push_back(s->HasCoinToDrop());
        return out;
    }
    CoinLimiterManager* limiter_ = nullptr;
    std::vector<CoinSlotView*> slots_;
    TapZone* zone_ = nullptr;
    int dropped_ = 0;
    engine::SubscriptionSet subs_;
};

TEST_F(TapAndSlotsTest, OnlyPressesInsideTheDepthRangeDrop) {
    struct Case {
        float z;
        bool drops;
    };
    // The range is closed at both ends: 1.9 still drops a coin, 1.9001 does not.
    for (Case c : {Case{-1.9f, true}, Case{1.9f, true}, Case{1.9001f, false}, Case{-1.9001f, false}}) {
        int before = dropped_;
        Tap(c.z);
        EXPECT_EQ(dropped_ - before, c.drops ? 1 : 0) << c.z;
        Seconds(4);  // the slots refill
    }
    engine::UICamera::lastWorldPosition = {0, 2, 0};
    zone_->OnPress(false);
    EXPECT_EQ(dropped_, 2);
}

TEST_F(TapAndSlotsTest, SlotsEmptyFromTheEndAndRefillFromTheFront) {
    Tap();
    Tap();
    Tap();
    EXPECT_EQ(Loaded(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(dropped_, 3);
    Tap();  // nothing loaded: "CoinCantDrop", no coin
    EXPECT_EQ(dropped_, 3);
    EXPECT_EQ(player_->AllCoins.size(), 3u);

    Seconds(2.0);  // the interval has not passed yet
    EXPECT_EQ(Loaded(), (std::vector<bool>{false, false, false}));
    Seconds(0.4);  // the interval and one 0.3 s step
    EXPECT_EQ(limiter_->CurrentState(), CoinLimiterManager::State::AddCoins);
    EXPECT_EQ(Loaded(), (std::vector<bool>{true, false, false}));
    // Slightly more than one 0.3 s step, so each wait fills exactly one slot; the third is full
    // 3.04 s after the presses.
    Seconds(0.32);
    EXPECT_EQ(Loaded(), (std::vector<bool>{true, true, false}));
    Seconds(0.32);
    EXPECT_EQ(Loaded(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(limiter_->CurrentState(), CoinLimiterManager::State::Full);
}

TEST_F(TapAndSlotsTest, WithNoCoinsAPressOpensTheOutOfCoinsPopup) {
    int shown = 0;
    TablePopups::ShowOutOfCoins = [&] { ++shown; };
    player_->SetCoins(1);
    Tap();
    EXPECT_EQ(player_->Coins(), 0);
    Tap();
    // The first press spent the only coin. The second is refused on the balance although two slots
    // are still loaded, and it unloads neither of them.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dropped_, 1);
    EXPECT_EQ(Loaded(), (std::vector<bool>{true, true, false}));
}

TEST_F(TapAndSlotsTest, CoinsRegenerateOnRealTimeUpToTheLimit) {
    player_->SetCoins(98);
    std::vector<int> refreshed;
    subs_ += NextInTimer::OnRefreshTime.Subscribe([&](int s) { refreshed.push_back(s); });
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<NextInTimer>();
    Frames(1);
    EXPECT_EQ(timer->Duration(), 10);
    engine::Time::SetTimeScale(0);  // paused game time does not stop regeneration
    // One coin takes 10 s, so 11.5 s leaves room for late ticks but not for a second coin.
    Seconds(11.5);
    EXPECT_EQ(player_->Coins(), 99);
    Seconds(11.5);
    EXPECT_EQ(player_->Coins(), 100);
    // Drops the values sent while coins were still due, so that the last one checked below was
    // sent at the limit, where it is -1.
    refreshed.clear();
    Seconds(30);
    EXPECT_EQ(player_->Coins(), 100);  // at the limit
    ASSERT_FALSE(refreshed.empty());
    EXPECT_EQ(refreshed.back(), -1);
    engine::Time::SetTimeScale(1);
}
