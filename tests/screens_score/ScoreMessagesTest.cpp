// Flying score messages as the room's HUD creates them: gold bars to the gold counter, prizes
// and puzzle pieces to the prizes button, credited at their arrival and never lost on the way.
#include "RoomScreensFixture.h"
#include "game_core/flow/TimeManager.h"
#include "game_core/table/prizes/GoldBar.h"
#include "game_core/table/prizes/Prize.h"
#include "platform/engine/Transform.h"
#include "popups/AnimatorPopup.h"
#include "popups/PopupsManager.h"
#include "screens/hud/GoldLabelController.h"
#include "screens/hud/PrizesButton.h"
#include "screens/score/ScoreGoldMessage.h"
#include "screens/score/ScoreMessageWatcher.h"
#include "screens/score/ScorePrizeMessage.h"

using Tollgrove::Entity::GoldBar;
using Tollgrove::Entity::Prize;
using Tollgrove::Enums::Sort;

class ScoreMessagesTest : public RoomScreensFixture {
protected:
    void DropGold(int amount) {
        auto* bar = Object<GoldBar>("Gold", Sort::Bar, amount);
        Tollgrove::Logics::DroppedGoldParams p(bar, amount);
        GoldBar::DroppedGold.Raise(p);
    }
    ScoreMessage* Live() {
        for (auto& [id, ref] : ScoreMessageWatcher::popups)
            if (auto* m = dynamic_cast<ScoreMessage*>(ref.Get())) return m;
        return nullptr;
    }
    engine::Vector3 CopyPosition(ScoreMessage* m) { return m->View()->transform()->Find("Container/Coin")->Position(); }
    engine::UILabel* GoldLabel() {
        return hud_->transform()->Find("GoldBars/Number")->gameObject()->GetComponent<engine::UILabel>();
    }
};

TEST_F(ScoreMessagesTest, AGoldBarFliesToItsCounterAndIsCreditedWhenItLands) {
    std::vector<engine::Vector3> landings;
    auto arrival = ScoreGoldMessage::ScoreGoldMessageAnimationTrigger.Subscribe(
        [&](const ScoreGoldMessageAnimationTriggerParams&) { landings.push_back(CopyPosition(Live())); });
    DropGold(2);
    ScoreMessage* message = Live();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->transform()->Parent()->gameObject()->Name(), "Center");
    Seconds(0.5);
    EXPECT_EQ(player_->Gold(), 5) << "credited only when the message lands";
    Seconds(1.2);
    EXPECT_EQ(player_->Gold(), 7);
    ASSERT_EQ(landings.size(), 1u);
    engine::Vector3 target = GoldLabelController::CenterOfButton->Position();
    EXPECT_NEAR(landings[0].x, target.x, 1e-3f);
    EXPECT_NEAR(landings[0].y, target.y, 1e-3f);
    Seconds(0.5);
    EXPECT_EQ(GoldLabel()->Text(), "7");
    EXPECT_TRUE(ScoreMessageWatcher::popups.empty()) << "back to the pool once hidden";
}

// A popup on screen, one shown just before, or one shown during the flight: the bars still count,
// once each.
TEST_F(ScoreMessagesTest, GoldIsCreditedOnceWhenItsMessageIsSkippedOrCutShort) {
    DropGold(1);  // cut short by a popup in flight
    Seconds(0.3);
    ShowAPopup();
    Frames(2);
    EXPECT_EQ(player_->Gold(), 6);
    EXPECT_TRUE(ScoreMessageWatcher::popups.empty());
    DropGold(2);  // skipped: a popup is on screen
    EXPECT_EQ(player_->Gold(), 8);
    EXPECT_TRUE(ScoreMessageWatcher::popups.empty());
    PopupsManager::Instance()->CloseLast();
    Seconds(2);
    EXPECT_EQ(player_->Gold(), 8);
    EXPECT_EQ(GoldLabel()->Text(), "8");
}

// A popup shown and gone again less than 100 ms before: that object gets no message (its bars
// still count), the next one does.
TEST_F(ScoreMessagesTest, OneObjectRightAfterAPopupGetsNoMessage) {
    ShowAPopup();
    dynamic_cast<AnimatorPopup*>(PopupsManager::Instance()->GetLastPopup())->HideForce();
    Frames(1);
    ASSERT_FALSE(PopupsManager::Instance()->IsShowing());
    DropGold(1);
    EXPECT_FALSE(Live());
    EXPECT_EQ(player_->Gold(), 6);
    DropGold(1);
    EXPECT_TRUE(Live());
}

TEST_F(ScoreMessagesTest, AMessageFliesWhileGameTimeIsPaused) {
    int holder = 0;
    TimeManager::PauseTime(&holder);
    DropGold(1);
    ASSERT_TRUE(Live());
    Seconds(2);
    EXPECT_EQ(player_->Gold(), 6);
    EXPECT_TRUE(ScoreMessageWatcher::popups.empty());
    TimeManager::RestoreTime(&holder);
}

TEST_F(ScoreMessagesTest, APrizeLandsOnThePrizesButtonInTheTemplateOfItsColour) {
    std::vector<engine::Vector3> landings;
    auto arrival = ScorePrizeMessage::PrizeAnimationFinished.Subscribe(
        [&](Tollgrove::Entity::Gift*) { landings.push_back(CopyPosition(Live())); });
    auto* prize = Object<Prize>("Teddy", Sort::Blue);
    Prize::PrizeDropped.Raise(prize);
    ASSERT_TRUE(Live());
    EXPECT_EQ(Live()->gameObject()->TemplateName(), "ScorePrizePopupBlue");
    Seconds(2);
    ASSERT_EQ(landings.size(), 1u);
    engine::Vector3 target = PrizesButton::CenterOfButton->Position();
    EXPECT_NEAR(landings[0].x, target.x, 1e-3f);
    EXPECT_NEAR(landings[0].y, target.y, 1e-3f);
    auto* button = hud_->transform()->Find("PrizesButton")->gameObject()->GetComponent<PrizesButton>();
    EXPECT_EQ(button->Args().Category, "Prize");
    EXPECT_EQ(button->Args().Entity.Get(), prize);
}

TEST_F(ScoreMessagesTest, APuzzlePieceHoldsTheInputInFlightAndGivesItBackWhenCutShort) {
    PopupsManager* popups = PopupsManager::Instance();
    Prize::PrizeDropped.Raise(Object<Prize>("PuzzlePiece", Sort::None));
    ASSERT_TRUE(Live());
    EXPECT_EQ(Live()->gameObject()->TemplateName(), "ScorePuzzlePiecePopup");
    EXPECT_TRUE(popups->IsInputDisabled());
    ShowAPopup();
    Frames(2);
    EXPECT_TRUE(ScoreMessageWatcher::popups.empty());
    EXPECT_FALSE(popups->IsInputDisabled());
}
