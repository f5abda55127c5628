// The reward popups: rows and frame by the reward, the level-up reward with and without its
// double through a video, the secret box and the video reward paid once, the reward view's keys.
#include <optional>
#include <vector>

#include "PopupsFixture.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "offers/OffersManager.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/tweens/TweenWidth.h"
#include "popups/AdjusterWidthPopup.h"
#include "popups/rewards/DoubleYourRewardPopup.h"
#include "popups/greetings/LevelUpPopup.h"
#include "popups/rewards/RewardOfVideo.h"
#include "popups/rewards/RewardView.h"
#include "popups/rewards/SecretBoxPopup.h"
#include "popups/bridges/PanelAlphaAnimation.h"
#include "platform/ui/UIPanel.h"
#include "platform/engine/Transform.h"
#include "store/PurchaseConfirmationPopup.h"

namespace {

using Tollgrove::Enums::Sort;
using Tollgrove::Popups::Reward;

// The offers manager before its set-up: it has no offer at any location and starts none.
class Offers {
public:
    static OffersManager* Make() { return engine::GameObject::Create("Offers")->AddComponent<OffersManager>(); }
    // Plays the end of a video by raising the event that listening popups wait for, with no real
    // offer involved. The instance is used directly, so Make has to come first.
    static void Finish(ScenarioLocation location, bool success) {
        OffersManager::OfferFinishedEventArgs e;
        e.Location = location;
        e.SuccesfullResult = success;
        OffersManager::Instance()->OfferFinished.Raise(OffersManager::Instance(), e);
    }
};

// Level payments and plain rewards are recorded apart, because a level carries experience and a
// bonus kind too. The secret box and the video reward share paid, so a test that goes through both
// clears it in between.
class RewardPopupsTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        offers = Offers::Make();
        subscriptions += LevelUpPopup::RewardCollected.Subscribe([this](const LevelUpPopup::LevelUp& l) { paidLevels.push_back(l); });
        subscriptions += SecretBoxPopup::SecretBoxReward.Subscribe([this](const Reward& r) { paid.push_back(r); });
        subscriptions += RewardOfVideo::FreeStuffCollected.Subscribe([this](const Reward& r) { paid.push_back(r); });
    }
    void TearDown() override {
        // Pool work ends before the context it may use is cleared.
        engine::ThreadPool::Shared().WaitIdle();
        GameContext::Clear();
        PopupsFixture::TearDown();
    }
    // Spawns without showing, so that the reward can be set first. The result is null when the
    // popup is of another class.
    template <class P> P* SpawnAs(PopupType type) { return dynamic_cast<P*>(Manager().Spawn(type)); }
    // Gives the width the frame is heading for, not the one it has now, so it can be checked while
    // the tween is still running. -1 means there is no tween.
    static int FrameTarget(RewardAnimatorPopup* popup) {
        auto* tween = popup->MainFrame->gameObject()->GetComponent<engine::TweenWidth>();
        return tween ? tween->to : -1;
    }
    static std::vector<bool> Rows(RewardAnimatorPopup* p) {
        return {p->CoinsObj->ActiveSelf(), p->GoldsObj->ActiveSelf(), p->BoostsObj->ActiveSelf()};
    }
    // The reward goes in before the popup is shown, since showing lays out the rows. Experience is
    // fixed at 40 and the new level at 4, numbers the tests below compare with.
    LevelUpPopup* OpenLevelUp(int coin, int gold, Sort bonus) {
        auto* popup = SpawnAs<LevelUpPopup>(PopupType::LevelUp);
        LevelUpPopup::LevelUp level;
        level.Coin = coin;
        level.Gold = gold;
        level.Xp = 40;
        level.Bonus = bonus;
        popup->Reward(level, 4);
        Manager().ShowOnTop(popup, true);
        Settle();
        return popup;
    }

    OffersManager* offers = nullptr;
    std::vector<LevelUpPopup::LevelUp> paidLevels;
    std::vector<Reward> paid;
    engine::SubscriptionSet subscriptions;
};

TEST_F(RewardPopupsTest, RowsAndFrameFollowTheReward) {
    struct Case {
        Reward reward;
        std::vector<bool> rows;
        const char* third;  // the third row's text and sprite, when shown
        const char* sprite;
        int rowCount;
    };
    // Two boosters and 10 experience compete for the third row. Experience wins, so the row reads
    // 10 with the XP sprite, and with the coins that makes two rows.
    Reward xp(5, 0, 2, Sort::Bar);
    xp.Experience = 10;
    // A row appears for an amount other than zero, not just a positive one: -3 coins still take a
    // row, so the last case has three. The row count then picks the frame's width.
    const Case cases[] = {
        {Reward(0, 5, 0), {false, true, false}, nullptr, nullptr, 1},
        {xp, {true, false, true}, "10", "XP", 2},
        {Reward(0, 0, 2, Sort::Bar), {false, false, true}, "2", "Bar", 1},
        {Reward(-3, 1, 1, Sort::Green), {true, true, true}, "1", "Green", 3},
    };
    for (const Case& c : cases) {
        auto* popup = SpawnAs<SecretBoxPopup>(PopupType::SecretBoxPopup);
        ASSERT_NE(popup, nullptr);
        popup->SetReward(c.reward);
        Manager().ShowOnTop(popup, false);
        // Checked with no frame in between: the rows must be right as soon as the popup is shown,
        // not after its animation.
        EXPECT_EQ(Rows(popup), c.rows);
        if (c.third) {
            EXPECT_EQ(popup->BoostLabel()->Text(), c.third);
            EXPECT_EQ(popup->BoostSprite->SpriteName(), c.sprite);
        }
        auto* widths = popup->gameObject()->GetComponent<AdjusterWidthPopup>();
        EXPECT_EQ(FrameTarget(popup), widths->GetWidth(c.rowCount));
        popup->Hide();
        Settle();
        // The popup goes back to the pool, so a one-row width such as the first case sets must not
        // stay on it for the next showing.
        EXPECT_EQ(popup->MainFrame->Width(), widths->RewardThree) << "the resting width";
    }
}

TEST_F(RewardPopupsTest, ThePurchaseConfirmationShowsTheBoughtRowsAndItsCollectClosesIt) {
    auto* popup = SpawnAs<PurchaseConfirmationPopup>(PopupType::PurchaseConfirmation);
    ASSERT_NE(popup, nullptr);
    int closes = 0;
    // Counts the close events, which is how a second press during the hide would show up.
    auto closed = popup->ClickCloseButton().Subscribe([&](Tollgrove::Popups::IPopup*) { ++closes; });
    popup->SetReward(Reward(0, 30, 0));
    Manager().ShowOnTop(popup, false);
    Settle();
    EXPECT_EQ(Rows(popup), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(popup->GoldLabel()->Text(), "30");
    // Gold alone is one row, so the frame heads for the one-row width.
    EXPECT_EQ(FrameTarget(popup), popup->gameObject()->GetComponent<AdjusterWidthPopup>()->GetWidth(1));
    popup->closeButton->OnClick();
    popup->closeButton->OnClick();  // a second press during the hide pays nothing more
    Settle();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(paid.empty()) << "the shop pays the pack, not the popup";
    EXPECT_FALSE(Manager().IsShowing());
}

TEST_F(RewardPopupsTest, TheLevelUpLooksAreDrivenByTheirClips) {
    auto* popup = SpawnAs<LevelUpPopup>(PopupType::LevelUp);
    LevelUpPopup::LevelUp level;
    level.Coin = 10;
    popup->Reward(level, 4);
    Manager().ShowOnTop(popup, true);
    auto* fade = popup->view->GetComponent<PanelAlphaAnimation>();
    auto* rows = popup->grid->gameObject()->GetComponent<engine::UIPanel>();
    auto* rays = popup->view->transform()->Find("Content/Rays")->gameObject()->GetComponent<engine::UISprite>();
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(rays, nullptr);
    // Three frames catch the animation midway, so the checks below ask for values strictly between
    // start and end. Running to the end first would hide a look that jumps there at once.
    Frames(3);  // game time is paused: the looks run on real time
    EXPECT_GT(fade->alpha, 0);
    EXPECT_LT(fade->alpha, 1);
    // The clip animates a plain field, which has to be carried over to the panel for the fade to
    // be seen.
    EXPECT_EQ(popup->view->GetComponent<engine::UIPanel>()->Alpha(), fade->alpha);
    const float opening = rows->BaseClipRegion().z;
    EXPECT_GT(opening, 0);
    EXPECT_LT(opening, 400);
    EXPECT_LT(rays->FillAmount(), 1);
    Settle();
    EXPECT_EQ(popup->view->GetComponent<engine::UIPanel>()->Alpha(), 1);
    // The fully open extent is 3 * 130 + 40 = 430, which is why the midway check above asks for
    // less than 400.
    EXPECT_EQ(rows->BaseClipRegion().z, 3 * 130 + 40) << "the rows are all open";
    popup->CollectButton->onClick.Execute();
    Settle();
    EXPECT_FALSE(popup->view->ActiveSelf());
    EXPECT_FALSE(Manager().IsShowing());
    // The next showing (the pooled copy again) opens them again.
    ASSERT_EQ(SpawnAs<LevelUpPopup>(PopupType::LevelUp), popup);
    popup->Reward(level, 5);
    Manager().ShowOnTop(popup, true);
    Frames(3);
    EXPECT_TRUE(popup->IsShowing());
    // Compared with the same moment of the first showing, with 60 to spare for uneven frames: the
    // rows have to start opening again from the beginning.
    EXPECT_LT(rows->BaseClipRegion().z, opening + 60);
}

TEST_F(RewardPopupsTest, WithoutARewardOrSettingsTheRowsStayEmpty) {
    auto* popup = SpawnAs<RewardOfVideo>(PopupType::RewardOfVideo);
    Manager().ShowOnTop(popup, false);
    Settle();
    EXPECT_EQ(Rows(popup), (std::vector<bool>{false, false, false}));
    // With nothing set, the popup still holds a reward, an empty one. Collect therefore raises its
    // event once and closes the popup instead of failing on a missing value.
    ASSERT_TRUE(popup->GetReward().has_value());
    popup->CollectButton->onClick.Execute();
    Settle();
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_FALSE(Manager().IsShowing());
}

TEST_F(RewardPopupsTest, CollectPaysOncePerShowingAndTheBackKeyCollects) {
    for (PopupType type : {PopupType::SecretBoxPopup, PopupType::RewardOfVideo}) {
        paid.clear();
        auto* popup = dynamic_cast<RewardAnimatorPopup*>(Manager().Spawn(type));
        popup->SetReward(Reward(30, 2, 0));
        Manager().ShowOnTop(popup, false);
        Settle();
        // The two classes have a CollectButton of their own, so the popup is cast to its real
        // class to reach it.
        auto* collect = type == PopupType::SecretBoxPopup ? dynamic_cast<SecretBoxPopup*>(popup)->CollectButton.Get()
                                                          : dynamic_cast<RewardOfVideo*>(popup)->CollectButton.Get();
        collect->onClick.Execute();
        collect->onClick.Execute();  // during the hide
        Settle();
        ASSERT_EQ(paid.size(), 1u);
        EXPECT_EQ(paid[0], Reward(30, 2, 0));

        // Shown again with no new SetReward: the reward is kept, while the guard against paying
        // twice must be reset by the new showing.
        Manager().ShowOnTop(popup, false);
        Settle();
        // The key is held for one frame so that the popup sees the press, then released so that it
        // does not carry over into the next case.
        engine::Input::FeedKey("escape", true);
        Frames(1);
        engine::Input::FeedKey("escape", false);
        Settle();
        EXPECT_EQ(paid.size(), 2u) << "the back key takes the popup's only way out, which pays";
    }
}

TEST_F(RewardPopupsTest, LevelUpWithoutADoubleOfferPaysAtOnce) {
    auto* popup = OpenLevelUp(100, 3, Sort::Green);
    EXPECT_EQ(popup->Level->Text(), "4");
    EXPECT_EQ(Rows(popup), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(popup->BoostLabel()->Text(), "1") << "one booster of the bonus kind";
    // The clip follows the number of rows, here coins, gold and the bonus.
    EXPECT_EQ(popup->ShowAnimation, "Show 3");
    popup->CollectButton->onClick.Execute();
    popup->CollectButton->onClick.Execute();
    Settle();
    // Two presses and one payment: the second press comes while the popup is already on its way
    // out.
    ASSERT_EQ(paidLevels.size(), 1u);
    EXPECT_EQ(paidLevels[0].Coin, 100);
    EXPECT_EQ(paidLevels[0].Gold, 3);
    EXPECT_FALSE(Manager().IsShowing());
    EXPECT_TRUE(popup->Prev()) << "outside a room the record is kept, and nothing drops";
}

TEST_F(RewardPopupsTest, LevelUpDoubledByAWatchedVideoOrPaidOnceWhenTheDoubleIsDeclined) {
    enum class End { Watched, Closed, BackKey, NoVideo, Unsuccessful };
    for (End end : {End::Watched, End::Closed, End::BackKey, End::NoVideo, End::Unsuccessful}) {
        SCOPED_TRACE(static_cast<int>(end));
        paidLevels.clear();
        auto* levelUp = OpenLevelUp(100, 3, Sort::Green);
        // Called directly because there is no offer here, and without one Collect pays at once, as
        // the test above shows.
        levelUp->OfferDouble();
        Settle();
        auto* doubler = dynamic_cast<DoubleYourRewardPopup*>(Manager().GetLastPopup());
        ASSERT_NE(doubler, nullptr);
        EXPECT_TRUE(levelUp->IsShowing()) << "the double popup opens over the level-up popup";
        if (end == End::Closed) {
            doubler->closeButton->onClick.Execute();
        } else if (end == End::BackKey) {
            engine::Input::FeedKey("escape", true);
            Frames(1);
            engine::Input::FeedKey("escape", false);
        } else if (end == End::NoVideo) {
            doubler->watchVideoButton->onClick.Execute();  // the offers start nothing
        } else if (end == End::Watched) {
            Offers::Finish(ScenarioLocation::LevelUpDoubleReward, true);
        } else {
            // Neither event may end the wait: the first is the right location without success, the
            // second a success at another location. Closing then pays the plain reward.
            Offers::Finish(ScenarioLocation::LevelUpDoubleReward, false);
            Offers::Finish(ScenarioLocation::Unpause, true);  // another location's end
            Settle();
            EXPECT_TRUE(doubler->IsShowing()) << "an unsuccessful video leaves it open";
            EXPECT_TRUE(paidLevels.empty());
            doubler->closeButton->onClick.Execute();
        }
        Settle();
        ASSERT_EQ(paidLevels.size(), 1u);
        // A watched video gives 200 coins, 6 gold and 80 experience; the other four ends give 100,
        // 3 and 40. The bonus is a kind, not an amount, and stays as it is.
        int factor = end == End::Watched ? 2 : 1;
        EXPECT_EQ(paidLevels[0].Coin, 100 * factor);
        EXPECT_EQ(paidLevels[0].Gold, 3 * factor);
        EXPECT_EQ(paidLevels[0].Xp, 40 * factor);
        EXPECT_EQ(paidLevels[0].Bonus, Sort::Green);
        EXPECT_FALSE(Manager().IsShowing()) << "both popups are gone";

        // A late success of the same location pays nothing more: the handler has left.
        Offers::Finish(ScenarioLocation::LevelUpDoubleReward, true);
        Settle();
        EXPECT_EQ(paidLevels.size(), 1u);
    }
}

TEST_F(RewardPopupsTest, DoubleWithoutAnOffersManagerFailsGracefully) {
    // Destroyed at once, not at the end of the frame, so the manager is already gone when the
    // double popup is set up.
    engine::DestroyImmediate(offers->gameObject());
    auto* doubler = SpawnAs<DoubleYourRewardPopup>(PopupType::DoubleYourReward);
    doubler->Initialize(ScenarioLocation::LevelUpDoubleReward);
    std::vector<bool> finished;
    auto sub = doubler->Finished.Subscribe([&](bool watched) { finished.push_back(watched); });
    Manager().ShowOnTop(doubler, false);
    Settle();
    doubler->watchVideoButton->onClick.Execute();
    Settle();
    // Exactly one answer, and it is false: the caller hears that no video was watched and is not
    // left waiting.
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FALSE(Manager().IsShowing());
}

TEST_F(RewardPopupsTest, RewardViewFillsItsRowsFromTheKeys) {
    // A view of the same look as the popups' rows.
    auto* host = SpawnAs<SecretBoxPopup>(PopupType::SecretBoxPopup);
    // The view sits on the popup's own object and borrows its widgets, so the checks read the rows
    // through host. The popup itself is never shown here.
    auto* view = host->gameObject()->AddComponent<RewardView>();
    view->CoinsObj = host->CoinsObj;
    view->GoldsObj = host->GoldsObj;
    view->BoostsObj = host->BoostsObj;
    view->BoostSprite = host->BoostSprite;
    view->MainFrame = host->MainFrame;
    view->grid = host->grid;
    struct Case {
        const char* reward;
        std::vector<bool> rows;
        const char* third;
        const char* sprite;
    };
    // When several keys ask for the third row, experience comes before the prize: the first case
    // has both and shows 20 with the XP sprite. The cases share one view, so a row lit by one
    // case, like the gold of the second, must go dark in the next.
    const Case cases[] = {
        {R"({"Coins": 500, "Experience": 20, "Prize": 1})", {true, false, true}, "20", "XP"},
        {R"({"GoldBars": 4, "Prize": 1})", {false, true, true}, "1", "prize-icon"},
        {R"({"Boosters": {"Sort": "Red", "Count": 3}})", {false, false, true}, "3", "Red"},
        {R"({"Coins": 10})", {true, false, false}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        view->SetReward(engine::Json::parse(c.reward));
        EXPECT_EQ((std::vector<bool>{host->CoinsObj->ActiveSelf(), host->GoldsObj->ActiveSelf(), host->BoostsObj->ActiveSelf()}),
                  c.rows);
        if (c.third) {
            EXPECT_EQ(host->BoostLabel()->Text(), c.third);
            EXPECT_EQ(host->BoostSprite->SpriteName(), c.sprite);
        }
    }
    // The last case left the coin row on, and an empty value must not clear it.
    view->SetReward(engine::Json());  // none: the rows stay as they are
    EXPECT_TRUE(host->CoinsObj->ActiveSelf());
}

}  // namespace
