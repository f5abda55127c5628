/*
 * Tests the watchers that react to level changes, gift coins, dropped prizes and the potion's
 * animation. Each test puts its settings in place, creates the player and, where the table is
 * needed, builds the room; it then raises the event a watcher listens to and looks at the coins on
 * the table, the player's data or the popups. AnnouncementPopup writes the messages it gets into
 * the shared list handed, so the order of announcements can be compared as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "game_core/features/CoinGiftWatcher.h"
#include "game_core/features/FeaturesController.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/features/LevelWatcher.h"
#include "game_core/features/MoreOftenWatcher.h"
#include "game_core/PopupTypeExtensions.h"
#include "game_core/features/ScoreMagicPotion.h"
#include "platform/engine/Time.h"
#include "game_core/table/coins/CoinGift.h"
#include "game_core/table/prizes/Prize.h"
#include "game_core/table/PusherMover.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "popups/AnimatorPopup.h"
#include "popups/PopupTemplates.h"
#include "popups/PopupsManager.h"
#include "screens/hud/XpProgressBar.h"

using Tollgrove::Entity::Gift;
using Tollgrove::Enums::PopupType;
using Tollgrove::Enums::Sort;

namespace {

std::vector<std::string> handed;  // what the announcement popups were given, in order

class AnnouncementPopup : public AnimatorPopup {
public:
    PopupType type = PopupType::LevelUp;
    PopupType GetPopupType() const override { return type; }

protected:
    void Awake() override {
        AnimatorPopup::Awake();
        // The lambda copies the pointer m, not the loop variable's address; it points to a string
        // literal, so it stays valid when a message arrives later.
        for (const char* m : {"SetLevelUp", "SetData", "SetFeature", "ActivatePuzzle"})
            OnMessage(m, [m] { handed.push_back(m); });
    }
};

}  // namespace

class WatchersTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        // The list is a global of this file and would otherwise carry over the messages of the
        // test before.
        handed.clear();
    }
    int OnTable(Sort sort, const std::string& category) {
        int n = 0;
        // A reference whose coin no longer exists gives null and is not counted.
        for (auto& ref : player_->AllCoins)
            if (Gift* g = ref.Get(); g && g->Sort == sort && g->Category == category) ++n;
        return n;
    }
};

TEST_F(WatchersTest, APuzzleWatcherWaitsForItsLevelThenDrawsOnceAPeriodAndStartsOnce) {
    extra_ = {{"PuzzlesAvailableLevel", 5}, {"Puzzles", {{{"Name", "Puzzle1"}}}}};
    // With these values a piece comes in every period and a period lasts 10 s, so the counts below
    // do not depend on luck.
    InstallSettings({{"PuzzleMoreOften", {{"Value", 100}, {"Delay", 10}}}});
    CreatePlayer();
    player_->SetLevel(3);
    BuildRoom();
    engine::Engine::FindObjectOfType<PusherMover>()->SetEnabled(false);  // the pieces stay where they fall
    auto* features = engine::Engine::FindObjectOfType<FeaturesController>();
    ASSERT_NE(features, nullptr);
    // The watcher is found by its place in the list. The cast and the assertion after it catch a
    // change of that order.
    auto* puzzle = dynamic_cast<PuzzleMoreOften*>(features->Behaviours()[3].get());
    ASSERT_NE(puzzle, nullptr);
    Seconds(2);
    EXPECT_FALSE(puzzle->Started());
    EXPECT_EQ(OnTable(Sort::None, "PuzzlePiece"), 0);

    // The level is set on the player and also announced by the event, as raising the event alone
    // does not change the player's data.
    player_->SetLevel(5);
    XpProgressBar::ChangedLevel.Raise(nullptr, 5, 0);
    XpProgressBar::ChangedLevel.Raise(nullptr, 5, 0);  // a second change starts nothing more
    EXPECT_TRUE(puzzle->Started());
    Frames(2);
    EXPECT_EQ(OnTable(Sort::None, "PuzzlePiece"), 1);
    // 9 s are still within the first 10 s period; the 2 s after that cross into the second, which
    // adds exactly one piece.
    Seconds(9);
    EXPECT_EQ(OnTable(Sort::None, "PuzzlePiece"), 1);
    Seconds(2);
    EXPECT_EQ(OnTable(Sort::None, "PuzzlePiece"), 2);
}

TEST_F(WatchersTest, AGiftCoinReleasesItsBatchHalfASecondApartAndEachOtherKindAtMostAsListed) {
    // Value 0 and a delay of 100 s keep periodic gifts out of the few seconds tested, so what
    // appears comes from the batch alone.
    InstallSettings({{"CoinGiftMoreOften", {{"Value", 0}, {"Delay", 100}, {"Amount", 3},
                                             {"Gift", {"GoldBar", "SecretBox"}}}}});
    CreatePlayer();
    BuildRoom();
    Tollgrove::Entity::CoinGift::CoinGiftDropped.Raise();
    EXPECT_EQ(player_->AllCoins.size(), 1u);  // the first at once
    Seconds(0.55);
    EXPECT_EQ(player_->AllCoins.size(), 2u);
    // A third gift would be due 1 s after the event. Amount asks for three, but each of the two
    // listed kinds is used once and then the batch ends.
    Seconds(2);
    EXPECT_EQ(player_->AllCoins.size(), 2u);  // the list ran out before the third
    EXPECT_EQ(OnTable(Sort::Bar, "Gold"), 1);
    EXPECT_EQ(OnTable(Sort::None, "SecretBox"), 1);
}

TEST_F(WatchersTest, ALevelChangeHandsTheQueueTheLevelUpThenRoomsThenFeaturesThenPuzzles) {
    extra_ = {{"PuzzlesAvailableLevel", 5}};
    InstallSettings({{"Walls", {{"Value", 10}, {"MinLevel", 5}}}});
    std::vector<std::shared_ptr<Game>> games;
    for (int i = 0; i < 3; ++i) {
        auto game = std::make_shared<Game>();
        game->Name = "Room" + std::to_string(i + 1);
        // Reaching level 5 unlocks the second and third room. The first needs only level 1, so it
        // gets no announcement.
        game->RoomConfig.Level = i == 0 ? 1 : 5;
        games.push_back(game);
    }
    GameContext::SetGameFlow(std::make_shared<GameFlow>(std::vector<std::shared_ptr<Scene>>{}, games,
                                                        std::vector<std::shared_ptr<Lobby>>{}));
    PopupTemplates::CreateManager();
    // Three templates serve all five announcements. The type is captured by value because a popup
    // is made from its template after this loop has ended.
    for (PopupType type : {PopupType::LevelUp, PopupType::LevelUnlocked, PopupType::FeatureUnlocked})
        engine::Templates::Register(PopupTypeExtensions::AsString(type), [type](engine::GameObject& g) {
            g.AddComponent<AnnouncementPopup>()->type = type;
        });
    CreatePlayer();
    BuildRoom();
    XpProgressBar::ChangedLevel.Raise(nullptr, 5, 0);
    // One level-up, two rooms, the Walls feature at its MinLevel 5 and the puzzles at their level
    // 5, in that order.
    EXPECT_EQ(handed, (std::vector<std::string>{"SetLevelUp", "SetData", "SetData", "SetFeature", "ActivatePuzzle"}));
    // A popup may already have left the queue for the screen, so both places are added up.
    EXPECT_EQ(PopupsManager::Instance()->QueueSize() + PopupsManager::Instance()->OnScreen().size(), 5u);
}

TEST_F(WatchersTest, DroppedPrizesGoIntoTheBagAndPuzzlePiecesIntoTheQueue) {
    InstallSettings();
    CreatePlayer();
    BuildRoom();
    Gift* piece = Spawn(Sort::None, {0, 1, -3}, "PuzzlePiece");
    ASSERT_NE(piece, nullptr);
    auto* prize = dynamic_cast<Tollgrove::Entity::Prize*>(piece);
    ASSERT_NE(prize, nullptr);
    // The event is raised by hand, so the piece does not have to fall off the table first.
    Tollgrove::Entity::Prize::PrizeDropped.Raise(prize);
    EXPECT_EQ(player_->Info->puzzlesQueue, 1);
    EXPECT_TRUE(player_->Info->Prizes.count("PuzzlePiece"));
}

TEST_F(WatchersTest, ThePotionsFirstFlightKeepsInputBlockedAndItsSecondFreesItTwoRealSecondsLater) {
    InstallSettings();
    CreatePlayer();
    PopupTemplates::CreateManager();
    Frames(1);
    auto* potion = engine::GameObject::Create("ScoreMagicPotion")->AddComponent<ScoreMagicPotion>();
    int first = 0, second = 0;
    // Declared after the counters, the subscriptions are destroyed before them, so no handler can
    // reach a counter that is gone.
    auto s1 = ScoreMagicPotion::PotionAnimationFinished.Subscribe([&] { ++first; });
    auto s2 = ScoreMagicPotion::FlyMagicPotionFinished.Subscribe([&] { ++second; });
    PopupsManager* popups = PopupsManager::Instance();
    // Input is blocked by the test itself; the first flight must leave that as it is.
    popups->DisableInput();
    potion->RiseEvent(ScoreMagicPotion::SCORE_MAGIC_POTION_ANIM);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(popups->IsInputDisabled());
    potion->RiseEvent("FlyMagicPotion");
    // The finish event comes at once, while the input is freed only after the wait that follows.
    EXPECT_EQ(second, 1);
    engine::Time::SetTimeScale(0);  // game time paused: the wait is on real time
    // 1.8 s is just short of the two seconds and 2.2 s just past them.
    Seconds(1.8);
    EXPECT_TRUE(popups->IsInputDisabled());
    Seconds(0.4);
    EXPECT_FALSE(popups->IsInputDisabled());
    engine::Time::SetTimeScale(1);
}
