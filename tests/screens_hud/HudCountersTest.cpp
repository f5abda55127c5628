/*
 * Tests the HUD's coin counter, gold counter and coin bubble on small hand-made objects instead of
 * a built HUD. The counters follow a fixed order: the player's balance is changed first and the
 * event is raised afterwards, as a report of a change already made. Small gains show at once,
 * while larger ones run a count-up on the label, so the tests read the text both right after the
 * event and after some time. The bubble is handed its gains directly and shows their sum, which
 * ends with a timer or with a broken combo, depending on the source.
 */
#include <string>

#include "ScreensFixture.h"
#include "game_core/economy/AddedCoinsParams.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/table/coins/Gift.h"
#include "game_core/table/coins/SequenceCoin.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UILabel.h"
#include "screens/hud/CoinAmountSwitcher.h"
#include "screens/hud/CoinLabelController.h"
#include "screens/hud/GoldLabelController.h"
#include "screens/hud/HudAnimations.h"
#include "screens/hud/PercentOfScoreLabel.h"
#include "screens/hud/PercentOfScoreLabelAnimator.h"
#include "screens/score/ScoreGoldMessage.h"

using Tollgrove::Entity::Gift;

class HudCountersTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        CreatePlayer();
    }
    // A number with its count-up, as the HUD builds it.
    engine::GameObject* Counter(const std::string& countState, engine::UILabel*& text, PercentOfScoreLabel*& count) {
        // The label and the count-up come back through the reference parameters, so a test can
        // read the text and the counter can be wired to both.
        auto* object = engine::GameObject::Create("Counter");
        text = object->AddComponent<engine::UILabel>();
        count = object->AddComponent<PercentOfScoreLabel>();
        // While enabled, the count-up writes its own number into the label, so it stays off until
        // a gain needs counting.
        count->SetEnabled(false);
        // The state's name has to match the one the counter plays: "Increment" for coins and
        // "Count" for gold.
        object->AddComponent<engine::Animator>()->SetController(HudAnimations::CountUp(countState));
        return object;
    }
    CoinLabelController* CoinCounter() {
        auto* object = Counter("Increment", text_, count_);
        auto* coins = object->AddComponent<CoinLabelController>();
        coins->anim = object->GetComponent<engine::Animator>();
        coins->percentOfScoreLabel = count_;
        coins->label = text_;
        // Shows the starting balance without counting, so the later gains begin from 100.
        coins->UpdateUI();
        Frames(1);
        return coins;
    }
    // What the hub does for a collected object or a reward.
    void Gain(int coins, SourceNewCoins source, Gift* entity = nullptr) {
        // The balance changes before the event goes out, so a listener that reads the player sees
        // the new total.
        player_->SetCoins(player_->Coins() + coins);
        AddedCoinsParams p(coins, source);
        if (entity) p.Entity = entity;
        GameEventHandler::AddedCoins.Raise(p);
    }
    engine::UILabel* text_ = nullptr;
    PercentOfScoreLabel* count_ = nullptr;
};

// Covers both sides of a group boundary, 999 and 1,000. The minus sign is not counted as a digit,
// so -123 gets no comma.
TEST(PercentOfScoreLabelText, GroupsDigitsWithCommas) {
    for (auto [value, text] : {std::pair{0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"},
                               {1234567, "1,234,567"}, {-123, "-123"}, {-1234, "-1,234"}})
        EXPECT_EQ(PercentOfScoreLabel::AddDotsToIntegerValue(value), text) << value;
}

TEST_F(HudCountersTest, CountUpLabelFloorsTowardsMinusInfinity) {
    auto* object = engine::GameObject::Create("Count");
    auto* text = object->AddComponent<engine::UILabel>();
    auto* count = object->AddComponent<PercentOfScoreLabel>();
    // At 55 percent, 10 to 20 stands at 15.5 and shows 15, and 20 to 10 stands at 14.5 and shows
    // 14. Both are rounded down, whichever way the count runs.
    for (auto [start, end, shown] : {std::tuple{10, 20, "15"}, {20, 10, "14"}}) {
        count->SetStartScore(start);
        count->SetEndScore(end);
        // No animator is on this object, so the test sets the percentage that an animation would
        // otherwise move.
        count->percent = 55;
        Frames(1);
        EXPECT_EQ(text->Text(), shown);
    }
}

TEST_F(HudCountersTest, CoinCounterMovesSingleCoinsAtOnceAndCountsLargerGains) {
    auto* coins = CoinCounter();
    EXPECT_EQ(text_->Text(), "100");
    // No frame runs between the gain and the check, so a single coin has to reach the label inside
    // the event itself.
    Gain(1, SourceNewCoins::GotObject);
    EXPECT_EQ(text_->Text(), "101");
    player_->SetCoins(100);  // the hub's dropped coin
    GameEventHandler::OnRemovedCoins.Raise(1);
    EXPECT_EQ(text_->Text(), "100");
    Gain(20, SourceNewCoins::Reward);
    // The counter's own total jumps to 120 at once; only the text lags behind while it counts.
    EXPECT_EQ(coins->Coins(), 120);
    Frames(3);
    int midway = std::stoi(text_->Text());
    EXPECT_GE(midway, 100);
    EXPECT_LT(midway, 120);
    // A second gain while counting continues from the number on screen.
    Gain(30, SourceNewCoins::Reward);
    Frames(2);
    // The new target is 120 + 30 = 150. Falling below the earlier reading would mean the count had
    // started over.
    EXPECT_GE(std::stoi(text_->Text()), midway);
    Seconds(1);
    EXPECT_EQ(text_->Text(), "150");
    // The count-up switches itself off at the end, so it stops writing to the label.
    EXPECT_FALSE(count_->Enabled());
}

TEST_F(HudCountersTest, CheatPanelBalanceOfOneReplacesTheNumber) {
    CoinCounter();
    player_->SetCoins(1);
    // The amount from the cheat panel is a new balance, not a gain: the label goes from 100 to 1,
    // not to 101.
    GameEventHandler::AddedCoins.Raise(AddedCoinsParams(1, SourceNewCoins::CheatPanel));
    EXPECT_EQ(text_->Text(), "1");
}

TEST_F(HudCountersTest, GoldCounterShowsOneAtOnceCountsMoreAndAddsTableBarsAfterArrival) {
    auto* object = Counter("Count", text_, count_);
    // This component has to be there before the gold counter is wired, because it is fetched from
    // the object a few lines below.
    object->AddComponent<PercentOfScoreLabelAnimator>();
    auto* gold = object->AddComponent<GoldLabelController>();
    gold->uiLabel = text_;
    gold->percentOfScore = object->GetComponent<PercentOfScoreLabelAnimator>();
    gold->UpdateLabel();
    Frames(1);
    EXPECT_EQ(text_->Text(), "5");

    // One bar more, 5 to 6, is shown within the event, without any frames.
    player_->SetGold(6);
    GameEventHandler::AddGolds.Raise(1);
    EXPECT_EQ(text_->Text(), "6");

    player_->SetGold(10);
    // Four bars are counted up, so the text is read only after a second has passed.
    GameEventHandler::AddGolds.Raise(4);
    Seconds(1);
    EXPECT_EQ(text_->Text(), "10");

    player_->SetGold(9);  // spending one bar still counts down
    GameEventHandler::RemoveGolds.Raise(1);
    EXPECT_EQ(text_->Text(), "10");
    Seconds(1);
    EXPECT_EQ(text_->Text(), "9");

    // A bar from the table: the counter adds it 0.15 s after the message arrives.
    ScoreGoldMessage::ScoreGoldMessageAnimationTrigger.Raise(ScoreGoldMessageAnimationTriggerParams(1));
    Frames(3);
    // Three frames are shorter than the wait, so the amount is still the 9 left after spending.
    EXPECT_EQ(gold->Amounts(), 9);
    Seconds(0.2);
    EXPECT_EQ(gold->Amounts(), 10);
    EXPECT_EQ(text_->Text(), "10");

    // Two arrivals within the wait add up.
    ScoreGoldMessage::ScoreGoldMessageAnimationTrigger.Raise(ScoreGoldMessageAnimationTriggerParams(1));
    Frames(2);
    // The second message comes while the first is still waiting and must not replace it: 10 + 1 +
    // 2 = 13.
    ScoreGoldMessage::ScoreGoldMessageAnimationTrigger.Raise(ScoreGoldMessageAnimationTriggerParams(2));
    Seconds(0.5);
    EXPECT_EQ(gold->Amounts(), 13);
}

class CoinBubbleTest : public HudCountersTest {
protected:
    void SetUp() override {
        HudCountersTest::SetUp();
        auto* object = engine::GameObject::Create("Bubble");
        // The child's name is also the path given to the bubble's animations below, so the two
        // must stay the same.
        auto* child = engine::GameObject::Create("Label", object->transform());
        label_ = child->AddComponent<engine::UILabel>();
        object->AddComponent<engine::Animator>()->SetController(HudAnimations::Bubble("Label"));
        bubble_ = object->AddComponent<CoinAmountSwitcher>();
        bubble_->FirstLabel = label_;
        Frames(1);
    }
    Gift* Object(const char* category, Tollgrove::Enums::Sort sort) {
        auto* gift = engine::GameObject::Create(category)->AddComponent<Gift>();
        gift->Category = category;
        gift->Sort = sort;
        return gift;
    }
    // Goes straight to the bubble and leaves the player alone, so these tests are about the shown
    // sum and not the balance.
    void Raise(int coins, SourceNewCoins source, Gift* entity = nullptr) {
        AddedCoinsParams p(coins, source);
        if (entity) p.Entity = entity;
        bubble_->Change(p);
    }
    engine::UILabel* label_ = nullptr;
    CoinAmountSwitcher* bubble_ = nullptr;
};

TEST_F(CoinBubbleTest, PlainCoinsSumUntilTheComboBreaks) {
    for (int i = 1; i <= 3; ++i) {
        Raise(1, SourceNewCoins::GotObject);
        Frames(2);
        EXPECT_EQ(label_->Text(), "+" + std::to_string(i));
    }
    Seconds(5);  // no timer for plain coins
    EXPECT_TRUE(bubble_->ShowingAmount());
    // A broken combo is what ends a sum of plain coins. It hides the bubble and resets the amount
    // within the event, so the next gain starts from zero.
    Tollgrove::Logics::SequenceCoin::ComboWasBreaked.Raise();
    EXPECT_FALSE(bubble_->ShowingAmount());
    EXPECT_EQ(bubble_->Amount(), 0);
    Tollgrove::Logics::SequenceCoin::ComboWasBreaked.Raise();  // hidden already: nothing
    EXPECT_FALSE(bubble_->ShowingAmount());
}

TEST_F(CoinBubbleTest, TwoPrizesSumAndHideOnTheFirstTimer) {
    Raise(50, SourceNewCoins::GotObject, Object("Prize", Tollgrove::Enums::Sort::Red));
    Frames(2);
    EXPECT_EQ(label_->Text(), "+50");
    // 50 + 30 shows as 80 at once, because the bubble is already up and only its text changes.
    Raise(30, SourceNewCoins::GotObject, Object("Prize", Tollgrove::Enums::Sort::Blue));
    EXPECT_EQ(label_->Text(), "+80");
    // Regenerated coins while the bubble shows change nothing.
    Raise(4, SourceNewCoins::ElapsedTime);
    Frames(2);
    EXPECT_EQ(label_->Text(), "+80");
    // The wait is built on the animation's own length, so it stays long enough if that changes. No
    // combo is broken here; the timer alone hides the bubble.
    Seconds(HudAnimations::ShowSeconds + 3.2);
    EXPECT_FALSE(bubble_->ShowingAmount());
}

TEST_F(CoinBubbleTest, ARewardOverATimedBubbleStartsANewSumThatWaitsForTheCombo) {
    Raise(50, SourceNewCoins::GotObject, Object("Prize", Tollgrove::Enums::Sort::Red));
    Frames(2);
    // Asserted first, because finding the timer stopped later would prove nothing if it had not
    // been running.
    ASSERT_TRUE(bubble_->TimerRunning());
    Raise(7, SourceNewCoins::Reward);
    Frames(2);
    // The reward replaces the prize's sum: 7, not 57. It also stops the timer, so the bubble is
    // still up six seconds later.
    EXPECT_EQ(label_->Text(), "+7");
    EXPECT_FALSE(bubble_->TimerRunning());
    Seconds(6);
    EXPECT_TRUE(bubble_->ShowingAmount());
}
