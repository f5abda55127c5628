/*
 * Checks how experience turns into levels: an amount comes in through the hub, a popup's trigger
 * or a direct call, the bar takes a reached threshold off it, and the remainder and any level-up
 * go out on static events. The fixture records what those events carry, and the tests compare the
 * records with the player's state and the widget's fill. Level and experience have to be set
 * before a bar is created, because a starting bar picks them up and may level up at once. The
 * label tests at the end run without a bar.
 */
#include <limits>
#include <tuple>
#include <vector>

#include "ScreensFixture.h"
#include "platform/core/Log.h"
#include "game_core/economy/GameEventHandler.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "screens/hud/LevelLabel.h"
#include "screens/hud/PercentOfScoreLabel.h"
#include "screens/score/ScoreLeftXpPopup.h"
#include "screens/hud/XpLabel.h"
#include "screens/hud/XpProgressBar.h"

using LevelUpPtr = std::shared_ptr<Tollgrove::Config::LevelUp>;

class XpProgressBarTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        CreatePlayer();
        // Subscribed before any bar exists, so what a bar reports while starting is recorded too.
        levels_ = XpProgressBar::ChangedLevel.Subscribe(
            [this](const LevelUpPtr& entry, int level, int xp) { seen_.emplace_back(entry->Xp, level, xp); });
        bars_ = XpProgressBar::OnChangedBar.Subscribe([this](int xp) { barValues_.push_back(xp); });
    }
    XpProgressBar* CreateBar() {
        auto* object = engine::GameObject::Create("XpBar");
        progress_ = object->AddComponent<engine::UIProgressBar>();
        auto* bar = object->AddComponent<XpProgressBar>();
        // The frame lets the bar start, which already raises OnChangedBar; tests that count later
        // reports clear the records first.
        Frames(1);
        return bar;
    }
    // The hub's way in: the player already holds the amount.
    void HubAddsXp(int amount) { GameEventHandler::RiseAddXp(amount); }

    std::vector<std::tuple<int, int, int>> seen_;  // (entry's Xp, level, xp)
    std::vector<int> barValues_;
    engine::UIProgressBar* progress_ = nullptr;
    // Declared after the vectors their handlers write to, so they are destroyed before them.
    engine::Subscription levels_, bars_;
};

TEST_F(XpProgressBarTest, LevelsUpOncePerAmountWithTheReachedLevelsEntry) {
    struct Case {
        int start, add;
        int level, xp;  // after the call
        float fill;
        size_t levelUps;
    };
    for (Case c : std::vector<Case>{
             {0, 4, 1, 4, 0.4f, 0},
             {5, 5, 2, 0, 0.0f, 1},    // exactly the threshold: remainder 0, fill 0
             {5, 30, 2, 25, 1.25f, 1}, // spans two thresholds: still one level, fill above 1
         }) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " add " << c.add);
        player_->SetLevel(1);
        player_->SetXp(c.start);
        auto* bar = CreateBar();
        seen_.clear();
        barValues_.clear();
        HubAddsXp(c.add);
        EXPECT_EQ(player_->Level(), c.level);
        EXPECT_EQ(player_->Xp(), c.xp);
        EXPECT_EQ(bar->Xp(), c.xp);
        EXPECT_EQ(seen_.size(), c.levelUps);
        if (c.levelUps) {
            EXPECT_EQ(seen_[0], std::make_tuple(10, 2, c.xp));  // level 2's entry
        }
        EXPECT_EQ(barValues_, std::vector<int>{c.xp});
        // In the last case 5 + 30 - 10 leaves 25, and 25 of level 2's threshold of 20 is 1.25,
        // which the widget holds at 1.
        EXPECT_FLOAT_EQ(progress_->Value(), std::min(c.fill, 1.0f));
        // The old bar has to be gone before the next case, so that one bar answers the next
        // amount.
        engine::Destroy(bar->gameObject());
        Frames(1);
    }
}

// One call takes at most one level: 35 - 10 leaves 25 at level 2, and although that already
// exceeds 20, it waits for the next call, which leaves 5.
TEST_F(XpProgressBarTest, TheNextCallEvenOfZeroTakesTheSecondLevel) {
    auto* bar = CreateBar();
    HubAddsXp(35);  // 10 to level 2, 20 more to level 3
    ASSERT_EQ(seen_.size(), 1u);
    bar->AddXp(0);
    EXPECT_EQ(seen_.back(), std::make_tuple(20, 3, 5));
    EXPECT_EQ(player_->Level(), 3);
    EXPECT_EQ(player_->Xp(), 5);
}

// 12 - 10 leaves 2, and the start reports that remainder once, not the 12 before it.
TEST_F(XpProgressBarTest, SavedExperienceAtTheThresholdLevelsUpWhenTheBarStarts) {
    player_->SetXp(12);  // granted in the lobby, where no bar exists
    CreateBar();
    EXPECT_EQ(seen_, (std::vector<std::tuple<int, int, int>>{{10, 2, 2}}));
    EXPECT_EQ(barValues_, std::vector<int>{2});
}

TEST_F(XpProgressBarTest, AnXpCoinCountsWhenItsPopupArrivesNotBefore) {
    auto* bar = CreateBar();
    barValues_.clear();
    ScoreLeftXpPopup::ScoreXpAnimationTrigger.Raise(ScoreXpAnimationTriggerParams(3));
    EXPECT_EQ(player_->Xp(), 3);
    EXPECT_EQ(bar->Xp(), 3);
    EXPECT_EQ(barValues_, std::vector<int>{3});
}

// Level 4's entry asks for 30, so had the bar taken up the new level's threshold, the 10 added
// below would leave the player at level 3.
TEST_F(XpProgressBarTest, ALevelSetFromOutsideLeavesTheBarsThreshold) {
    auto* bar = CreateBar();
    XpProgressBar::RiseChangedLevel(3);
    EXPECT_EQ(seen_.back(), std::make_tuple(20, 3, 0));
    // The bar still counts against level 2's threshold of 10 until its own next level-up.
    HubAddsXp(10);
    EXPECT_EQ(player_->Level(), 4);
    EXPECT_EQ(seen_.back(), std::make_tuple(30, 4, 0));
    EXPECT_EQ(bar->Xp(), 0);
}

// Pushed or cheated values at the edge of the range hold there instead of wrapping.
TEST_F(XpProgressBarTest, ExperienceAndLevelsAtTheTopOfTheRangeDoNotWrap) {
    player_->SetLevel(1);
    player_->SetXp(5);
    auto* bar = CreateBar();
    // 5 plus the largest int doesn't fit an int; a sum wrapped to a negative would miss the
    // threshold and the level-up.
    HubAddsXp(std::numeric_limits<int>::max());
    EXPECT_EQ(player_->Level(), 2);
    EXPECT_GE(player_->Xp(), 0);
    bar->AddXp(std::numeric_limits<int>::max());
    EXPECT_GE(bar->Xp(), 0);
    XpProgressBar::RiseChangedLevel(std::numeric_limits<int>::max());
    // This amount reaches the threshold with the level already at the largest int, so the step to
    // the next level must hold there too.
    bar->AddXp(std::numeric_limits<int>::max());
    EXPECT_EQ(player_->Level(), std::numeric_limits<int>::max());
    EXPECT_GE(player_->Xp(), 0);
}

TEST_F(XpProgressBarTest, LevelsBelowOneAreRefusedWithALine) {
    CreateBar();
    for (int level : {0, -3}) {
        // A fresh capture per level, so the line logged for 0 can't satisfy the check for -3.
        engine::Log::Capture log;
        seen_.clear();
        XpProgressBar::RiseChangedLevel(level);
        EXPECT_TRUE(log.Contains("refused")) << level;
        EXPECT_TRUE(seen_.empty()) << level;
        EXPECT_EQ(player_->Level(), 1) << level;
    }
}

// A threshold of 0 or less never levels up, whichever entry holds it (the first one included).
TEST_F(XpProgressBarTest, ANonPositiveThresholdIsRefusedForEveryEntry) {
    for (int entry : {0, 1}) {
        SCOPED_TRACE(entry);
        auto settings = GameContext::GameSettings();
        // The entries are changed in place, so the first pass's 0 has to be put back to 10 before
        // the second entry is tried.
        for (auto& levelUp : settings->LevelUps) levelUp->Xp = 10;
        settings->LevelUps[static_cast<size_t>(entry)]->Xp = entry == 0 ? 0 : -5;
        player_->SetLevel(entry);  // the bar counts towards entry `entry`
        player_->SetXp(0);
        engine::Log::Capture log;
        seen_.clear();
        auto* bar = CreateBar();
        // Adding nothing matters here: a plain "experience >= threshold" test would pass with 0
        // against 0 or -5 and level up.
        HubAddsXp(0);
        HubAddsXp(3);
        EXPECT_TRUE(seen_.empty());
        EXPECT_EQ(player_->Level(), entry);
        EXPECT_EQ(bar->Xp(), 3);
        EXPECT_TRUE(log.Contains("threshold"));
        engine::Destroy(bar->gameObject());
        Frames(1);
    }
}

TEST_F(XpProgressBarTest, LevelLabelFollowsLevelUps) {
    player_->SetLevel(2);
    auto* object = engine::GameObject::Create("Level");
    auto* text = object->AddComponent<engine::UILabel>();
    object->AddComponent<LevelLabel>();
    Frames(1);
    EXPECT_EQ(text->Text(), "2");
    // The label follows the static event itself, with no bar and no further frame.
    XpProgressBar::RiseChangedLevel(5);
    EXPECT_EQ(text->Text(), "5");
}

TEST_F(XpProgressBarTest, XpLabelShowsSmallChangesAtOnceAndCountsLargeRises) {
    auto* object = engine::GameObject::Create("XpLabel");
    auto* text = object->AddComponent<engine::UILabel>();
    auto* counter = object->AddComponent<PercentOfScoreLabel>();
    counter->SetLabel(text);
    // With the counter switched off the text stays where the label left it, so the count shows in
    // its start and end scores: from 1 to 7.
    counter->SetEnabled(false);
    auto* label = object->AddComponent<XpLabel>();
    EXPECT_EQ(text->Text(), "0");
    label->OnChangedBar(1);  // a rise of one
    EXPECT_EQ(text->Text(), "1");
    label->OnChangedBar(7);  // a larger rise: the count writes the text
    EXPECT_EQ(label->GetValue(), 7);
    EXPECT_EQ(text->Text(), "1");
    EXPECT_EQ(counter->StartScore(), 1);
    EXPECT_EQ(counter->EndScore(), 7);
    label->OnChangedBar(2);  // a drop after a level-up
    EXPECT_EQ(text->Text(), "2");
}
