// The welcome-back popup (the count, its looks and the coins credited after any hide) and the
// daily bonus (bonus days from the series' start, one "Today" cell, the day's reward on Collect).
#include <optional>
#include <vector>

#include "PopupsFixture.h"
#include "framework/ResourcesManager.h"
#include "game_core/DateTime.h"
#include "game_core/flow/GameContext.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "offers/OffersManager.h"
#include "platform/core/Log.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/GameObject.h"
#include "popups/rewards/CoinRegenerationRates.h"
#include "popups/greetings/DailyBonusPopup.h"
#include "popups/greetings/WelcomePopup.h"

namespace {

using Tollgrove::Popups::Reward;

// The tests run on a frozen clock held in now, against a player built from a small settings
// record. Whatever the welcome popup pays lands in credited, so a test compares a list of payments
// and sees a double payment as well as a missing one.
class GreetingPopupsTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        now = *DateTime::FromParts(2026, 12, 27, 12, 0, 0);
        // The clock reads the field at the moment it is asked, so a test moves time just by
        // assigning to now. The lambda holds this, so TearDown has to take it away before the
        // fixture is destroyed.
        DateTime::SetClockForTests([this] { return now; });
        engine::GameObject::Create("Offers")->AddComponent<OffersManager>();
        Register(PopupType::Shop);
        // The tip test reads three of these numbers back: 150 seconds a coin, shown as 2 whole
        // minutes, the limit of 100 and the value 7.
        auto json = engine::Json::parse(R"({"Coins": 0, "Golds": 0, "Bottles": 0, "GenerationOfflineTime": 150,
            "Rooms": [{"Level": 1}], "LevelUps": [{"Xp": 10, "Coin": 0, "Gold": 0, "Bonus": "None"}],
            "Features": [{"Type": "RegenLimit", "MinLevel": 1, "Default": {"Value": 100}, "Upgrades": []},
                         {"Type": "NextInCoin", "MinLevel": 1, "Default": {"Value": 7}, "Upgrades": []}]})");
        std::string error;
        auto settings = Tollgrove::Config::GameSettings::FromJson(json, &error);
        // A fatal failure here ends SetUp and keeps the test body from running, so no test meets a
        // null player.
        ASSERT_TRUE(settings) << error;
        GameContext::SetGameSettings(settings);
        player = engine::GameObject::Create("Player")->AddComponent<Player>();
        player->Initialize(*settings);
        subscriptions += WelcomePopup::CollectRegenCoins.Subscribe([this](const Reward& r) { credited.push_back(r.Coins); });
    }
    void TearDown() override {
        // Work on the pool may still use the clock or the context, so it finishes before either is
        // taken away.
        engine::ThreadPool::Shared().WaitIdle();
        DateTime::SetClockForTests(nullptr);
        GameContext::Clear();
        PopupsFixture::TearDown();
    }
    // Spawn gives a popup that is not yet on screen, which leaves room to set the count before
    // ShowOnTop.
    WelcomePopup* Welcome(int count) {
        auto* popup = dynamic_cast<WelcomePopup*>(Manager().Spawn(PopupType::Welcome));
        popup->Initialize(count);
        Manager().ShowOnTop(popup, true);
        Settle();
        return popup;
    }
    // Nothing is passed in: the popup takes its day from the player's record and the clock. Set
    // the series start, the last played time and now before calling this.
    DailyBonusPopup* DailyBonus() {
        auto* popup = dynamic_cast<DailyBonusPopup*>(Manager().Show(PopupType::DailyBonus));
        Settle();
        return popup;
    }
    void StartSeriesAt(DateTime start) { player->Statistic().SetBonusDaysStartDate(start.ToInvariantText()); }
    // The states come in cell order, so index 0 is day 1 and index 6 is day 7.
    std::vector<DayView::State> States(const DailyBonusPopup* popup) {
        std::vector<DayView::State> out;
        for (const auto& cell : popup->days) out.push_back(cell->CurrentState());
        return out;
    }

    DateTime now;
    Player* player = nullptr;
    std::vector<int> credited;
    // Declared after credited and therefore destroyed before it, so the list outlives the
    // subscription that writes to it.
    engine::SubscriptionSet subscriptions;
};

TEST_F(GreetingPopupsTest, WelcomeCreditsItsCountAfterAnyHide) {
    struct Case {
        int count;
        bool viaShop;
        std::vector<int> credited;
    };
    // A count of 5 pays once by either way out. A count of 0 expects an empty list, not {0}: the
    // event must not be raised at all when there is nothing to credit.
    for (Case c : {Case{5, false, {5}}, Case{5, true, {5}}, Case{0, false, {}}}) {
        credited.clear();
        auto* popup = Welcome(c.count);
        EXPECT_EQ(popup->earnedMessage->ActiveSelf(), c.count > 0);
        EXPECT_EQ(popup->regenLimitReachedMessage->ActiveSelf(), c.count == 0);
        if (c.count > 0) {
            EXPECT_EQ(popup->CoinsCounterLabel->Text(), "5");
        }
        EXPECT_FALSE(popup->WatchVideoButton->gameObject()->ActiveSelf()) << "no offer: only the shop";
        EXPECT_TRUE(popup->ShopButton->gameObject()->ActiveSelf());
        EXPECT_TRUE(credited.empty()) << "nothing before the hide";
        if (c.viaShop)
            popup->ShopButton->onClick.Execute();
        else
            popup->closeButton->onClick.Execute();
        Settle();
        EXPECT_EQ(credited, c.credited);
        if (c.viaShop) {
            EXPECT_NE(Manager().GetPopup(PopupType::Shop), nullptr) << "the shop follows";
            // The shop has to go before the next case, or it would still be open under the next
            // welcome popup.
            Manager().CloseLast();
            Settle();
        }
    }
}

TEST_F(GreetingPopupsTest, TipShowsTheRegenerationNumbersOverTheWelcome) {
    auto* popup = Welcome(3);
    popup->ShowTipButton->onClick.Execute();
    // Looked up with no frame in between, so the click itself must open the tip on top.
    auto* rates = dynamic_cast<CoinRegenerationRates*>(Manager().GetLastPopup());
    ASSERT_NE(rates, nullptr);
    EXPECT_EQ(rates->OfflineLimit, 2) << "150 s a coin while away: 2 whole minutes";
    EXPECT_EQ(rates->CoinRegenLimit, 100);
    EXPECT_EQ(rates->OnlineLimit, 7);
    EXPECT_TRUE(popup->IsShowing());
}

TEST_F(GreetingPopupsTest, BonusDaysCountWholeDaysFromTheStart) {
    const DateTime t = now;
    StartSeriesAt(t);
    struct Case {
        double hoursAfterStart;
        int day;
    };
    // The day is the elapsed days cut toward zero, plus one. 23 h 59 min gives 0 + 1 = 1 and 24 h
    // gives 1 + 1 = 2. Before the start, -20 h is -0.83 days, cut to 0, so day 1; -36 h is -1.5
    // days, cut to -1, so day 0. Rounding down would give 0 and -1 for those two.
    for (Case c : {Case{23 + 59 / 60.0, 1}, Case{24, 2}, Case{-20, 1}, Case{-36, 0}}) {
        SCOPED_TRACE(c.hoursAfterStart);
        EXPECT_EQ(DailyBonusPopup::BonusDay(t.AddSeconds(c.hoursAfterStart * 3600)), c.day);
    }
    // Day 3 collected at T + 2 days 1 hour: not again that day, again on the next.
    now = t.AddDays(2).AddSeconds(3600);
    // The call takes no date, so now must already stand at the moment of collecting.
    player->SetLastDateDailyGift();
    // 2 days 20 hours is still day 3, the day already collected. At exactly 3 days the count
    // reaches 4 and the bonus is due again.
    now = t.AddDays(2).AddSeconds(20 * 3600);
    EXPECT_FALSE(DailyBonusPopup::NeedToShow());
    now = t.AddDays(3);
    EXPECT_TRUE(DailyBonusPopup::NeedToShow());
}

TEST_F(GreetingPopupsTest, FirstLaunchOffersTheBonus) {
    EXPECT_TRUE(DailyBonusPopup::NeedToShow());
    EXPECT_EQ(DailyBonusPopup::CurrentBonusDay(), 1) << "the series starts now";
    // The last prize day must lie below 1, or day 1 of a new series would look collected already.
    EXPECT_LT(DailyBonusPopup::LastPrizeBonusDay(), 1);
}

TEST_F(GreetingPopupsTest, OneTodayCellAndTheDaysBeforeItOpen) {
    // The cells need this object for their rewards: without it the amounts are 0, as the last test
    // here shows. It gets one frame before the popup opens.
    engine::GameObject::Create("ResourcesManager")->AddComponent<ResourcesManager>();
    Frames(1);
    const DateTime t = now;
    StartSeriesAt(t);
    now = t.AddDays(2).AddSeconds(3600);  // day 3
    // Stamps the moved clock as the last visit, so the time away is zero and the series is not
    // restarted.
    player->SetLastPlayedTime();
    auto* popup = DailyBonus();
    ASSERT_EQ(popup->days.size(), 7u);
    using S = DayView::State;
    EXPECT_EQ(States(popup), (std::vector<S>{S::Unlocked, S::Unlocked, S::Today, S::Locked, S::Locked, S::Locked, S::Locked}));
    popup->Hide();
    Settle();

    // Shown again from the pool on an earlier day of a new series: still one "Today".
    StartSeriesAt(now);
    player->SetLastPlayedTime();
    auto* again = DailyBonus();
    // The same object comes back, so its cells still carry the states of day 3 and have to be
    // worked out afresh.
    ASSERT_EQ(again, popup);
    EXPECT_EQ(States(again), (std::vector<S>{S::Today, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked}));
    again->Hide();
    Settle();

    // Past the last cell: the last cell is today.
    StartSeriesAt(now.AddDays(-8.5));
    player->SetLastPlayedTime();
    auto* late = DailyBonus();
    EXPECT_EQ(States(late).back(), S::Today);
    EXPECT_EQ(late->CurrentView(), late->days.back().Get());
}

TEST_F(GreetingPopupsTest, AwayForMoreThanTwoDaysRestartsTheSeries) {
    engine::GameObject::Create("ResourcesManager")->AddComponent<ResourcesManager>();
    Frames(1);
    StartSeriesAt(now.AddDays(-4));
    struct Case {
        double daysAway;
        int today;  // the cell marked
    };
    // The series is on day 5, four days after its start. Exactly 2 days away keeps it there; one
    // minute more, 1/1440 of a day, sends it back to day 1.
    for (Case c : {Case{2.0, 5}, Case{2.0 + 1 / 1440.0, 1}}) {
        SCOPED_TRACE(c.daysAway);
        DateTime real = now;
        // The clock steps back just long enough to stamp the last visit in the past, then returns
        // to the real moment before the popup opens.
        now = real.AddDays(-c.daysAway);
        player->SetLastPlayedTime();
        now = real;
        auto* popup = DailyBonus();
        // Days count from 1 and cells from 0, hence the minus one.
        EXPECT_EQ(popup->CurrentView(), popup->days[static_cast<size_t>(c.today - 1)].Get());
        popup->Hide();
        Settle();
    }
}

TEST_F(GreetingPopupsTest, CollectGrantsTheDaysRewardAndClosingGrantsNothing) {
    engine::GameObject::Create("ResourcesManager")->AddComponent<ResourcesManager>();
    Frames(1);
    StartSeriesAt(now.AddDays(-4.5));  // day 5 of the built-in table: one spin
    player->SetLastPlayedTime();
    player->SetSpins(2);
    auto* popup = DailyBonus();
    ASSERT_EQ(popup->CurrentView()->Reward().Type, DayView::RewardType::Spin);
    // Read while the popup is open, so the later check does not depend on a cell of a closed
    // popup.
    int amount = popup->CurrentView()->Reward().Amount;
    popup->closeButton->onClick.Execute();
    Settle();
    EXPECT_EQ(player->Spins(), 2);
    EXPECT_TRUE(DailyBonusPopup::NeedToShow()) << "offered again at the next check";

    popup = DailyBonus();
    popup->collectButton->onClick.Execute();
    // The second press must not pay again: the expected total is 2 + amount, not 2 + 2 * amount.
    popup->collectButton->onClick.Execute();  // during the hide
    Settle();
    EXPECT_EQ(player->Spins(), 2 + amount);
    EXPECT_FALSE(DailyBonusPopup::NeedToShow());
}

TEST_F(GreetingPopupsTest, WithoutTheTagTheCellsPayNothing) {
    engine::Log::Capture capture;
    auto* popup = DailyBonus();
    EXPECT_EQ(popup->CurrentView()->Reward().Amount, 0);
    // Collecting an amount of 0 must still close the popup, or the player would be stuck in it.
    popup->collectButton->onClick.Execute();
    Settle();
    EXPECT_FALSE(Manager().IsShowing());
}

}  // namespace
