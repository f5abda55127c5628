/*
 * Checks how coins, gold and experience move when the game's events are raised. The hub component
 * listens to the tap zone, the popups, the shop and the offers, changes the player's balances and
 * sends its own notifications. The fixture writes those notifications down as short texts, so a
 * test can compare amounts and order together. A fresh player holds 100 coins and 5 gold, which
 * the expected totals build on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/economy/RewardUtility.h"
#include "game_core/flow/RulecoreAdapter.h"
#include "platform/core/Log.h"
#include "offers/banners/SideBannerBigPopup.h"
#include "popups/greetings/LevelUpPopup.h"
#include "popups/rewards/RewardOfVideo.h"
#include "popups/rewards/SecretBoxPopup.h"
#include "store/ShopPopup.h"
#include "game_core/table/TapZone.h"
#include "offers/banners/SideBannerBigPopup.h"
#include "popups/greetings/LevelUpPopup.h"
#include "popups/rewards/RewardOfVideo.h"
#include "popups/rewards/SecretBoxPopup.h"
#include "popups/greetings/WelcomePopup.h"

class EconomyHubTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        InstallSettings();
        CreatePlayer();
        hub_ = engine::GameObject::Create("Hub")->AddComponent<GameEventHandler>();
        subs_ += GameEventHandler::OnRemovedCoins.Subscribe([this](int n) { log_.push_back("removed " + std::to_string(n)); });
        subs_ += GameEventHandler::OnCoinsEnded.Subscribe([this] { log_.push_back("ended"); });
        subs_ += GameEventHandler::AddedCoins.Subscribe(
            [this](const AddedCoinsParams& p) { log_.push_back("coins " + std::to_string(p.Coins)); });
        subs_ += GameEventHandler::AddGolds.Subscribe([this](int n) { log_.push_back("golds " + std::to_string(n)); });
        subs_ += GameEventHandler::RemoveGolds.Subscribe([this](int n) { log_.push_back("spent " + std::to_string(n)); });
    }
    GameEventHandler* hub_ = nullptr;
    std::vector<std::string> log_;
    engine::SubscriptionSet subs_;
};

TEST_F(EconomyHubTest, TheLastDroppedCoinEndsTheCoins) {
    // With one coin left, a single drop must report the removal first and the end of the coins
    // after it.
    player_->SetCoins(1);
    TapZone::UserDroppedCoin.Raise();
    EXPECT_EQ(player_->Coins(), 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"removed 1", "ended"}));
    TapZone::UserDroppedCoin.Raise();  // never below zero
    EXPECT_EQ(player_->Coins(), 0);
}

TEST_F(EconomyHubTest, RewardsPayInTheirOrder) {
    // The constructor takes coins first and gold second, but the box pays gold before coins; the
    // level reward below pays coins before gold.
    Tollgrove::Popups::Reward box(30, 2, 0);
    hub_->SecretBoxReward(box);
    Tollgrove::Config::LevelUp level;
    level.Coin = 50;
    level.Gold = 1;
    hub_->LevelUpRewardCollected(level);
    EXPECT_EQ(log_, (std::vector<std::string>{"golds 2", "coins 30", "coins 50", "golds 1"}));
    EXPECT_EQ(player_->Coins(), 180);
    EXPECT_EQ(player_->Gold(), 8);
}

TEST_F(EconomyHubTest, ThePopupsRewardEventsPayOnceEach) {
    using Tollgrove::Popups::Reward;
    Reward video(10, 1, 0);
    video.Experience = 4;
    int xp = player_->Xp();
    // The popup events are static, so they can be raised without building a popup. A hub
    // subscribed twice to one of them would show up as a repeated entry in the log.
    WelcomePopup::CollectRegenCoins.Raise(Reward(7, 0, 0));
    SecretBoxPopup::SecretBoxReward.Raise(Reward(30, 2, 0));
    RewardOfVideo::FreeStuffCollected.Raise(video);
    Tollgrove::Config::LevelUp level;
    level.Coin = 50;
    LevelUpPopup::RewardCollected.Raise(level);
    EXPECT_EQ(log_, (std::vector<std::string>{"coins 7", "golds 2", "coins 30", "coins 10", "golds 1", "coins 50"}));
    // Experience has no entry in the log, so only the player's total shows that the video paid it.
    EXPECT_EQ(player_->Xp(), xp + 4);
}

TEST_F(EconomyHubTest, BoostsSpendGoldOnlyWhenTheyCostSome) {
    // The second number is the price in gold. At 0 the hub stays silent instead of announcing a
    // spending of nothing.
    hub_->BoostPurchased(PurchasedProductParams(0, 0));
    EXPECT_TRUE(log_.empty());
    hub_->BoostPurchased(PurchasedProductParams(0, 3));
    EXPECT_EQ(player_->Gold(), 2);
    EXPECT_EQ(log_, (std::vector<std::string>{"spent 3"}));
}

TEST_F(EconomyHubTest, AbsoluteBalancesAnnounceTheirChange) {
    player_->SetGold(25);
    RulecoreAdapter::SetGolds(10);
    RulecoreAdapter::SetCoins(500);
    // Gold announces the difference, 10 - 25 = -15, through the event also used for gains, while
    // the coin event carries 500, the number passed in.
    EXPECT_EQ(log_, (std::vector<std::string>{"golds -15", "coins 500"}));
}

TEST_F(EconomyHubTest, TheTapZoneFollowsTheCoinEvents) {
    auto* zone = engine::GameObject::Create("Tap")->AddComponent<TapZone>();
    Frames(1);
    EXPECT_FALSE(zone->NoCoins());
    // Raised by hand while the player still has 100 coins: the zone follows the event, not the
    // balance.
    GameEventHandler::OnCoinsEnded.Raise();
    EXPECT_TRUE(zone->NoCoins());
    GameEventHandler::AddCoin(SourceNewCoins::Reward, 0);  // any notification, even of nothing
    EXPECT_FALSE(zone->NoCoins());
}

TEST_F(EconomyHubTest, TheHubFollowsThePopupsAndTheStore) {
    SecretBoxPopup::SecretBoxReward.Raise(Tollgrove::Popups::Reward(30, 2, 0));
    Tollgrove::Config::LevelUp level;
    level.Coin = 50;
    level.Gold = 1;
    LevelUpPopup::RewardCollected.Raise(level);
    RewardOfVideo::FreeStuffCollected.Raise(Tollgrove::Popups::Reward(5, 0, 0));
    // The same parameter type works in opposite directions: the shop's 4 is gold bought and gets
    // added, the side banner's 3 is gold spent.
    ShopPopup::WasPurchase.Raise(PurchasedProductParams(0, 4));
    SideBannerBigPopup::PurchasedProductOffer.Raise(PurchasedProductParams(0, 3));
    EXPECT_EQ(log_, (std::vector<std::string>{"golds 2", "coins 30", "coins 50", "golds 1", "coins 5", "golds 4",
                                              "spent 3"}));
    EXPECT_EQ(player_->Coins(), 185);
    // 5 + 2 + 1 + 4 - 3 = 9.
    EXPECT_EQ(player_->Gold(), 9);
    engine::Destroy(hub_->gameObject());
    // The frame lets the destruction finish before the next raise; a hub still listening would
    // bring the gold to 11.
    Frames(1);
    SecretBoxPopup::SecretBoxReward.Raise(Tollgrove::Popups::Reward(30, 2, 0));
    EXPECT_EQ(player_->Gold(), 9);  // gone, it pays nothing more
}

TEST_F(EconomyHubTest, AnOffersRewardPaysItsWholeNumbersAndCountsAnythingElseAsZero) {
    engine::Log::Capture log;
    // The unreadable gold entry is logged and pays nothing, but it does not hold back the 12 coins
    // beside it.
    RewardUtility::CollectReward(engine::Json{{"Coins", 12}, {"GoldBars", "three"}});
    EXPECT_EQ(player_->Coins(), 112);
    EXPECT_EQ(player_->Gold(), 5);
    EXPECT_TRUE(log.Contains("GoldBars is not a whole number"));
    // Whole is judged by value, not by notation: 3.0 pays 3 gold, while 2.5 pays no coins at all
    // instead of being rounded.
    RewardUtility::CollectReward(engine::Json{{"Coins", 2.5}, {"GoldBars", 3.0}});
    EXPECT_EQ(player_->Coins(), 112);
    EXPECT_EQ(player_->Gold(), 8);
    // A prize asked for in a room without prizes: nothing spawns, the coins still come.
    RewardUtility::CollectReward(engine::Json{{"Coins", 1}, {"Prize", true}});
    EXPECT_EQ(player_->Coins(), 113);
    EXPECT_TRUE(player_->AllCoins.empty());
}
