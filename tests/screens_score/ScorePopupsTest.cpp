// The popups beside the table: a special coin's popup (the XP coin's brings its experience) and
// the combo popup with its four steps.
#include "RoomScreensFixture.h"
#include "framework/EnumNames.h"
#include "game_core/table/Collector.h"
#include "game_core/table/coins/SequenceCoin.h"
#include "platform/engine/Transform.h"
#include "popups/PopupsManager.h"
#include "screens/score/ScoreLeftPopupWatcher.h"
#include "screens/score/ScoreLeftXpPopup.h"
#include "screens/score/ScoreRightPopup.h"
#include "screens/score/ScoreRightPopupWatcher.h"

using Tollgrove::Enums::PopupType;
using Tollgrove::Enums::Sort;
using Tollgrove::Logics::SequenceCoin;
using Tollgrove::Logics::SequenceCoinDroppedParams;
using Tollgrove::Logics::SequenceCoinEnum;

// Coins and combo steps are raised as events, and the two watchers are looked up in the HUD each
// time. LiveCount() tells whether a left popup is still out of the pool.
class ScorePopupsTest : public RoomScreensFixture {
protected:
    void Collect(Tollgrove::Entity::Gift* gift) { Tollgrove::Manager::Collector::OnGotObject.Raise(nullptr, gift); }
    ScoreLeftPopupWatcher* Left() { return hud_->GetComponentInChildren<ScoreLeftPopupWatcher>(); }
    ScoreRightPopupWatcher* Right() { return hud_->GetComponentInChildren<ScoreRightPopupWatcher>(); }
    // NEW opens a combo and CONTINUE carries it on; the caller keeps step and n in line with each
    // other.
    void Step(SequenceCoinEnum kind, PopupType step, int n) {
        SequenceCoin::SequenceCoinDropped.Raise(SequenceCoinDroppedParams(kind, step, n));
    }
    // A child that doesn't exist counts as not shown, so a false result alone doesn't prove that
    // the view is there.
    bool Shows(ScoreRightPopup* popup, const char* view) {
        auto* t = popup->view->transform()->Find(view);
        return t && t->gameObject()->ActiveSelf();
    }
};

TEST_F(ScorePopupsTest, AnXpCoinsExperienceArrivesWithItsPopupNotBefore) {
    // The last argument, 6, is the experience the coin carries, and the count below must rise by
    // just that.
    Collect(Object("Coin", Sort::XP, 1, 6));
    ASSERT_EQ(Left()->LiveCount(), 1u);
    EXPECT_EQ(player_->Xp(), 0);
    Seconds(0.75);
    EXPECT_EQ(player_->Xp(), 6);
    // Runs past the popup's end: hiding it must not pay the 6 a second time.
    Seconds(2);
    EXPECT_EQ(player_->Xp(), 6);
    EXPECT_EQ(Left()->LiveCount(), 0u) << "hidden and back in the pool";
    Collect(Object("Coin", Sort::Simple));  // plain coins get no popup
    Collect(Object("Coin", Sort::SilverMega));
    EXPECT_EQ(Left()->LiveCount(), 0u);
}

TEST_F(ScorePopupsTest, EverySpecialCoinGetsThePopupNamedAfterItsSort) {
    for (Sort sort : {Sort::Walls, Sort::Shower, Sort::Silver, Sort::XP, Sort::MegaThrongle, Sort::MegaCoin, Sort::Gift,
                      Sort::BonusWheel}) {
        Collect(Object("Coin", sort));
        Frames(1);
        ASSERT_EQ(Left()->LiveCount(), 1u) << EnumText::Of(sort);
        // Each popup has to be gone before the next coin, or the count of 1 in the next round
        // would not belong to that coin.
        Seconds(2);
        EXPECT_EQ(Left()->LiveCount(), 0u) << EnumText::Of(sort);
    }
}

TEST_F(ScorePopupsTest, AnXpCoinsExperienceCountsOnceWhenItsPopupIsSkippedOrCutShort) {
    Collect(Object("Coin", Sort::XP, 1, 3));  // cut short by a popup
    // Short enough that the experience has not yet arrived by itself; the popup shown next has to
    // bring it in.
    Seconds(0.2);
    ShowAPopup();
    Frames(1);
    EXPECT_EQ(player_->Xp(), 3);
    Collect(Object("Coin", Sort::XP, 1, 4));  // skipped: a popup is on screen
    // Paid within the event, with no frame run: 3 + 4 = 7.
    EXPECT_EQ(player_->Xp(), 7);
    EXPECT_EQ(Left()->LiveCount(), 0u);
    PopupsManager::Instance()->CloseLast();
    // Time enough for a delayed second payment to show; the sum must stay at 7.
    Seconds(2);
    EXPECT_EQ(player_->Xp(), 7);
}

TEST_F(ScorePopupsTest, AComboShowsItsStepsAndANewComboStartsAnotherPopup) {
    Step(SequenceCoinEnum::NEW, PopupType::SingleCoin, 1);
    ScoreRightPopup* first = Right()->GetLastPopup();
    ASSERT_TRUE(first);
    EXPECT_TRUE(Shows(first, "View1"));
    EXPECT_FLOAT_EQ(first->transform()->LocalPosition().z, -10);
    Step(SequenceCoinEnum::CONTINUE, PopupType::DoubleCoin, 2);
    Step(SequenceCoinEnum::CONTINUE, PopupType::TripleCoin, 3);
    Step(SequenceCoinEnum::CONTINUE, PopupType::CoinAttack, 4);
    EXPECT_FALSE(Shows(first, "View1"));
    EXPECT_TRUE(Shows(first, "View4"));
    // The tiny margin lets equal depths pass, so View4 only must not have a greater z than View1.
    EXPECT_LT(first->view->transform()->Find("View4")->LocalPosition().z,
              first->view->transform()->Find("View1")->LocalPosition().z + 1e-6f);
    // A new combo while the first still shows: it hides, the new one lies 10 lower.
    Step(SequenceCoinEnum::NEW, PopupType::SingleCoin, 1);
    ScoreRightPopup* second = Right()->GetLastPopup();
    ASSERT_NE(second, first);
    // One step below the first popup's depth: -10 - 10 = -20.
    EXPECT_FLOAT_EQ(second->transform()->LocalPosition().z, -20);
    // Once the combo is broken and its popups are gone, the depth starts over: the next one lies
    // at -10 again, not at -30.
    SequenceCoin::ComboWasBreaked.Raise();
    Seconds(1);
    EXPECT_EQ(Right()->GetLastPopup(), nullptr);
    Step(SequenceCoinEnum::NEW, PopupType::SingleCoin, 1);
    EXPECT_FLOAT_EQ(Right()->GetLastPopup()->transform()->LocalPosition().z, -10);
}
