// The collections popup as the running game shows it: tab selection, the prize list with the
// player's counts, the amulet trade, upgrades with bottles, and puzzle pieces placed from the queue.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/GameBoot.h"
#include "framework/ResourcesManager.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/features/FeatureService.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/GameInfo.h"
#include "game_core/player/GameInfoHelper.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "game_core/catalog/Present.h"
#include "game_core/economy/RewardUtility.h"
#include "game_core/features/ScoreMagicPotion.h"
#include "game_core/flow/TimeManager.h"
#include "platform/core/ThreadPool.h"
#include "platform/data/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/RunReport.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIToggle.h"
#include "popups/PopupsManager.h"
#include "popups/greetings/PrizeSetCompletePopup.h"
#include "popups/rewards/RewardOfVideo.h"
#include "popups/system/SettingsPopup.h"
#include "popups/widgets/PresenterLabel.h"
#include "screens/hud/PrizesButton.h"
#include "screens/collections/AmuletInfo.h"
#include "screens/collections/DetailedView.h"
#include "screens/collections/ItemOfFeature.h"
#include "screens/collections/PrizeRow.h"
#include "screens/collections/PuzzleView.h"
#include "screens/collections/SafeText.h"
#include "screens/collections/StateFeature.h"
#include "screens/collections/TabPrizes.h"
#include "screens/collections/TabPuzzles.h"
#include "screens/collections/TabTreasure.h"
#include "screens/collections/TabUpgrades.h"
#include "screens/collections/TreasureChest.h"
#include "screens/collections/TreasurePrizesPopup.h"
#include "services/PrivacyPolicyManager.h"
#include "support/RoomFixture.h"
#include "support/GameRestart.h"
#include "support/LobbyDriver.h"
#include "support/LoopbackServer.h"
#include "support/TestBundle.h"

namespace {

using namespace engine;
using Tab = TreasurePrizesPopup::Tab;

// Plays the collections popup in the booted game and checks that pages, counters and flying
// rewards agree with the player's record. A typical test prepares the record through info, opens
// the popup on a tab, presses its widgets, runs frames and compares the labels with the Player and
// GameInfo values. Frames have to run between the steps, because showing, loading and flights move
// on only with them. The popup manager's input lock and the paused game time are shared by the
// whole game, so the tests of flights and piece placing also check that these are released.
class CollectionsTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Stopping here keeps
        // the lines below from using a player that may not exist.
        if (HasFatalFailure()) return;
        // Several tests ask for the last popup or whether one is showing, so leftovers of the
        // start would spoil them.
        LobbyDriver::CloseTutorialPopups();
        player = Player::Instance();
        // Borrowed from the player, so it must not be used once that player is gone.
        info = player->Info.get();
    }
    TreasurePrizesPopup* OpenAndWait(Tab tab) {
        TreasurePrizesPopup* popup = TreasurePrizesPopup::Open(tab, false);
        // EXPECT_ rather than ASSERT_, which can't be used in a function that returns a value.
        EXPECT_NE(popup, nullptr);
        Frames(40);
        return popup;
    }
    // The completed "Candy" set's announcement, shown and settled.
    PrizeSetCompletePopup* AnnounceCandySetComplete() {
        auto* announcement =
            dynamic_cast<PrizeSetCompletePopup*>(PopupsManager::Instance()->Spawn(Tollgrove::Enums::PopupType::PrizeSetComplete));
        if (!announcement) return nullptr;
        // The category is filled in between Spawn and ShowOnTop, so the popup has its data when it
        // comes up.
        announcement->SetCategoryOfPrize("Candy", PrizesButton::GetPrizeDataByCategory("Candy"));
        PopupsManager::Instance()->ShowOnTop(announcement, true);
        Frames(60);
        return announcement;
    }

    // True only if the asked tab's toggle is on and the other three are off, so two pages showing
    // at once fail as well.
    static bool PageShows(TreasurePrizesPopup* popup, Tab tab) {
        HeaderButtons& h = popup->buttons;
        // The order must match the numeric values of Tab, because the loop compares the index with
        // the enum: Puzzles at index 1 has to be value 1.
        UIToggle* toggles[] = {h.Prizes.Get(), h.Puzzles.Get(), h.Upgrades.Get(), h.Treasure.Get()};
        for (int i = 0; i < 4; ++i)
            if (toggles[i]->Value() != (i == static_cast<int>(tab))) return false;
        return true;
    }
    void Close(TreasurePrizesPopup* popup) {
        popup->Hide();
        // Hide only starts the closing; the frames let it end before the test goes on.
        Frames(40);
    }

    Player* player = nullptr;
    GameInfo* info = nullptr;
};

TEST_F(CollectionsTest, TheAskedTabComesUpAtOnceOrWhenTheQueuedPopupShows) {
    TreasurePrizesPopup* popup = OpenAndWait(Tab::Treasure);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(PageShows(popup, Tab::Treasure));
    popup->buttons.Upgrades->Set(true, true);  // by hand
    // CurrentTab still names the tab that was asked for, not the page turned to by hand.
    EXPECT_EQ(popup->CurrentTab(), Tab::Treasure);
    // 7 lies outside the four pages, and the call has to throw instead of picking one.
    EXPECT_THROW(popup->SelectTab(static_cast<Tab>(7)), std::out_of_range);
    Close(popup);

    // Queued behind another popup: the stored tab shows when it finally does.
    PopupsManager* manager = PopupsManager::Instance();
    auto* blocker = manager->Show(Tollgrove::Enums::PopupType::MessageDefault);
    ASSERT_NE(blocker, nullptr);
    Frames(20);
    // Open hands back the popup at once even though it has to wait its turn, so the pointer can be
    // watched until it shows.
    TreasurePrizesPopup* queued = TreasurePrizesPopup::Open(Tab::Puzzles, true);
    Frames(20);
    EXPECT_FALSE(queued->IsShowing());
    blocker->Hide();
    ASSERT_TRUE(FramesUntil([&] { return queued->IsShowing(); }));
    Frames(5);
    EXPECT_TRUE(PageShows(queued, Tab::Puzzles));
    Close(queued);
    // The popup last showed Puzzles; reopening it must bring up the newly asked tab, not the
    // remembered one.
    TreasurePrizesPopup* again = OpenAndWait(Tab::Prizes);
    EXPECT_TRUE(PageShows(again, Tab::Prizes));
}

TEST_F(CollectionsTest, TheSettingsTreasureButtonOpensTheTreasureTab) {
    PopupsManager* manager = PopupsManager::Instance();
    auto* settings = dynamic_cast<SettingsPopup*>(manager->Show(Tollgrove::Enums::PopupType::Settings));
    ASSERT_NE(settings, nullptr);
    Frames(40);
    settings->treasureButton->OnClick();
    // Declared outside the lambda, so the pointer found by the last poll is still there after the
    // wait. While no such popup is up, the cast gives null and the wait goes on.
    TreasurePrizesPopup* popup = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        popup = dynamic_cast<TreasurePrizesPopup*>(manager->GetPopup(Tollgrove::Enums::PopupType::TreasurePrizesPuzzles));
        return popup != nullptr;
    }));
    Frames(40);
    EXPECT_TRUE(PageShows(popup, Tab::Treasure));
    EXPECT_TRUE(popup->tabTreasure->gameObject()->ActiveInHierarchy());
}

TEST_F(CollectionsTest, ThePrizeListShowsEverySetWithThePlayersCountsAndGoesWhenClosed) {
    // The same prize twice must come out as one label counting 2.
    info->AddPrize(Tollgrove::Store::Present("Candy", Tollgrove::Enums::Sort::Red));
    info->AddPrize(Tollgrove::Store::Present("Candy", Tollgrove::Enums::Sort::Red));
    TreasurePrizesPopup* popup = OpenAndWait(Tab::Prizes);
    TabPrizes* tab = popup->tabPrizes.Get();
    // The rows are complete only once the loading sign is off, so they are collected after this
    // wait.
    ASSERT_TRUE(FramesUntil([&] { return !tab->Loading->ActiveSelf(); }));
    auto rows = tab->Grid->gameObject()->GetComponentsInChildren<PrizeRow>();
    // The standard set (two prizes, no title) and one prize per room.
    const size_t expected = GameContext::GameSettings()->StandardPrizes->Names().size() + GameContext::GameFlow()->Games().size();
    EXPECT_EQ(rows.size(), expected);
    // -1 means that no label for the red Candy prize was found, which a 0 would hide.
    int red = -1;
    for (auto* row : rows)
        for (const auto& label : row->Labels())
            if (label->Present.Category == "Candy" && label->Present.Sort == Tollgrove::Enums::Sort::Red) red = label->GetValue();
    EXPECT_EQ(red, 2);
    // The upgrade button of the list opens the upgrades tab.
    tab->UpgradeButton->OnClick();
    EXPECT_TRUE(PageShows(popup, Tab::Upgrades));
    Close(popup);
    // Closing removes the rows but keeps the tab and its loading sign, which is why tab can still
    // be used here.
    EXPECT_TRUE(tab->Grid->gameObject()->GetComponentsInChildren<PrizeRow>().empty());
    EXPECT_NE(tab->Loading.Get(), nullptr);
}

// A set is one of each amulet, so the smallest count decides: 3, 2 and 5 make two sets, worth 2 *
// 10 = 20 bars, and leave 1, 0 and 3.
TEST_F(CollectionsTest, TradingAmuletsTakesWholeSetsForTenGoldBarsEach) {
    const auto& all = AmuletInfo::All();
    info->Add(all[0].Name, 3);
    info->Add(all[1].Name, 2);
    info->Add(all[2].Name, 5);
    // The balance before the trade; later checks compare with it, so the starting amount doesn't
    // matter.
    const int gold = player->Gold();
    TreasurePrizesPopup* popup = OpenAndWait(Tab::Treasure);
    TabTreasure* tab = popup->tabTreasure.Get();
    EXPECT_EQ(tab->CounterOfGold->Text(), "20");
    EXPECT_TRUE(tab->TradeInAmulets->ActiveSelf());
    tab->TradeInAmuletButton->OnClick();
    EXPECT_EQ(info->Get<int>(all[0].Name, 0), 1);
    EXPECT_EQ(info->Get<int>(all[1].Name, 0), 0);
    EXPECT_EQ(info->Get<int>(all[2].Name, 0), 3);
    // The video-reward popup shows the bars; its collect pays them, once.
    auto* reward = dynamic_cast<RewardOfVideo*>(PopupsManager::Instance()->GetLastPopup());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->SoundShow, TabTreasure::RewardSound);
    ASSERT_TRUE(reward->GetReward().has_value());
    EXPECT_EQ(reward->GetReward()->Golds, 20);
    // The amulets have already been taken, but the bars wait in the reward popup until they are
    // collected.
    EXPECT_EQ(player->Gold(), gold);
    Frames(30);
    reward->CollectButton->OnClick();
    // The second press comes before any frame has run, so paying once can't depend on the popup
    // having closed in between.
    reward->CollectButton->OnClick();
    Frames(30);
    EXPECT_EQ(player->Gold(), gold + 20);
    // With 1, 0 and 3 left the smallest count is 0, so no whole set remains to put a price on.
    EXPECT_EQ(tab->CounterOfGold->Text(), "?");
    EXPECT_TRUE(tab->NoReward->ActiveSelf());
    // Calls the handler itself, past the button, so the handler has to refuse an empty trade by
    // its own check.
    tab->OnClickTradeInAmuletButton();  // nothing left to trade
    Frames(30);
    EXPECT_EQ(player->Gold(), gold + 20);
}

TEST_F(CollectionsTest, QuittingOverTheTradedAmuletsRewardStillPaysIt) {
    const auto& all = AmuletInfo::All();
    // One of each makes exactly one set, worth 10 bars.
    for (const auto& amulet : all) info->Add(amulet.Name, 1);
    const int gold = player->Gold();
    TreasurePrizesPopup* popup = OpenAndWait(Tab::Treasure);
    popup->tabTreasure->TradeInAmuletButton->OnClick();
    Frames(30);
    ASSERT_NE(dynamic_cast<RewardOfVideo*>(PopupsManager::Instance()->GetLastPopup()), nullptr);
    // The run ends with the reward still uncollected. The data folder has to survive, because the
    // save in it is what gets checked.
    test::EndRunKeepingTheDataFolder();
    // From here on only the record loaded from disk is used; info belonged to the run that has
    // ended.
    auto saved = GameInfoHelper::Load(GameInfoHelper::FilePath());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Golds, gold + 10);
    EXPECT_EQ(saved->Get<int>(all[0].Name, 0), 0);
}

// Adds up all kinds, because the chest draws the kind itself and a test can know only the total
// beforehand.
int AmuletCount(GameInfo* info) {
    int n = 0;
    for (const auto& amulet : AmuletInfo::All()) n += info->Get<int>(amulet.Name, 0);
    return n;
}

// What an offer's confirmation grants for the key "Amulet": the chest, over the room.
TreasureChest* GrantAmulet() {
    RewardUtility::CollectReward(engine::Json{{"Amulet", 1}});
    // The reward call doesn't hand back the chest, so it is looked up in the scene; null means
    // that none came up.
    return Engine::FindObjectOfType<TreasureChest>();
}

TEST_F(CollectionsTest, AnAmuletRewardComesInAChestWhoseAmuletFliesToThePrizesButton) {
    // Two preconditions: the first treasure has not been announced yet, and the button the amulet
    // flies to is there.
    ASSERT_TRUE(info->IsShowTreasurePopup());
    ASSERT_NE(PrizesButton::CenterOfButton.Get(), nullptr);
    TreasureChest* chest = GrantAmulet();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(chest->Amulet().has_value());
    // Counted at once, before the chest is even opened; the game stands still meanwhile.
    EXPECT_EQ(info->Get<int>(chest->Amulet()->Name, 0), 1);
    // Together with the check of the drawn kind this shows that no other kind was added.
    EXPECT_EQ(AmuletCount(info), 1);
    EXPECT_EQ(chest->Title->Text(), chest->Amulet()->Name);
    EXPECT_EQ(chest->AmuletSprite->SpriteName(), chest->Amulet()->Sprite);
    EXPECT_TRUE(TimeManager::IsTimePaused());
    // Time stands still but input stays on, or the chest couldn't be opened.
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
    Frames(30);
    chest->CollectButton->OnClick();  // still shut: nothing to collect
    // The input lock is the sign that a flight has begun, so the early press must leave it off.
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
    chest->ChestButton->OnClick();
    EXPECT_TRUE(chest->AmuletGroup->ActiveSelf());
    // Gives the chest time to open; a collect pressed too early does nothing, as shown above.
    Frames(40);
    chest->CollectButton->OnClick();
    EXPECT_TRUE(PopupsManager::Instance()->IsInputDisabled());
    // The flight ends on the button, the chest goes, and the first treasure opens the treasure tab.
    ASSERT_TRUE(FramesUntil([&] { return !chest->View()->ActiveSelf(); }, 600));
    EXPECT_FALSE(TimeManager::IsTimePaused());
    TreasurePrizesPopup* popup = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        popup = dynamic_cast<TreasurePrizesPopup*>(PopupsManager::Instance()->GetPopup(Tollgrove::Enums::PopupType::TreasurePrizesPuzzles));
        return popup != nullptr;
    }));
    Frames(40);
    EXPECT_TRUE(PageShows(popup, Tab::Treasure));
    // The first chest uses this flag up, and the second half of the test relies on that.
    EXPECT_FALSE(info->IsShowTreasurePopup());
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
    // Still 1: the amulet was counted at the grant, so its landing must not add it again.
    EXPECT_EQ(AmuletCount(info), 1);
    Close(popup);

    // The next chest draws its own amulet and no longer opens the tab.
    TreasureChest* next = GrantAmulet();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(AmuletCount(info), 2);
    next->ChestButton->OnClick();
    Frames(40);
    next->CollectButton->OnClick();
    // Waits for both, since the view going off alone doesn't say that the input is free again.
    ASSERT_TRUE(FramesUntil([&] { return !next->View()->ActiveSelf() && !PopupsManager::Instance()->IsInputDisabled(); }, 600));
    // Extra frames, so that a popup wrongly opened by this chest has time to appear.
    Frames(60);
    EXPECT_FALSE(PopupsManager::Instance()->IsShowing());
}

TEST_F(CollectionsTest, AChestHiddenByAPopupMidFlightLeavesNeitherTimeNorInputHeld) {
    TreasureChest* chest = GrantAmulet();
    ASSERT_NE(chest, nullptr);
    chest->ChestButton->OnClick();
    Frames(40);
    chest->CollectButton->OnClick();
    Frames(10);
    // Makes sure the flight is under way; otherwise the popup below would interrupt nothing and
    // the test would prove nothing.
    ASSERT_TRUE(PopupsManager::Instance()->IsInputDisabled());
    auto* message = PopupsManager::Instance()->Show(Tollgrove::Enums::PopupType::MessageDefault);
    ASSERT_NE(message, nullptr);
    Frames(60);
    EXPECT_FALSE(chest->View()->ActiveSelf());
    // The interrupted flight can't reach its normal end, so hiding the chest has to give back both
    // the time and the input.
    EXPECT_FALSE(TimeManager::IsTimePaused());
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
    EXPECT_EQ(AmuletCount(info), 1);  // the amulet stays with the player
}

TEST_F(CollectionsTest, ACompletedSetsPotionFliesIntoTheUpgradesTabWithItsOneBottle) {
    const int bottles = player->Bottles();
    PrizeSetCompletePopup* announcement = AnnounceCandySetComplete();
    ASSERT_NE(announcement, nullptr);
    // Counts the arrivals instead of noting just one, so a potion that landed twice would show.
    int arrived = 0;
    auto s = ScoreMagicPotion::FlyMagicPotionFinished.Subscribe([&] { ++arrived; });
    announcement->UpgradeButton->OnClick();
    EXPECT_EQ(player->Bottles(), bottles);  // it flies first
    // To the prizes button, which opens the upgrades tab; the second flight ends in its counter.
    TreasurePrizesPopup* popup = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        popup = dynamic_cast<TreasurePrizesPopup*>(PopupsManager::Instance()->GetPopup(Tollgrove::Enums::PopupType::TreasurePrizesPuzzles));
        return popup != nullptr;
    }, 600));
    // The popup opens after the first flight, but the bottle comes only with the second, so the
    // finished signal is waited for too.
    ASSERT_TRUE(FramesUntil([&] { return arrived > 0; }, 600));
    EXPECT_TRUE(PageShows(popup, Tab::Upgrades));
    EXPECT_EQ(player->Bottles(), bottles + 1);
    EXPECT_EQ(popup->tabUpgrades->Bottles->Text(), std::to_string(bottles + 1));
    // Three more seconds for a late second arrival, which would raise arrived to 2 or add another
    // bottle.
    Seconds(3);
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(player->Bottles(), bottles + 1);
}

// A popup that comes up while the potion flies hides it: its bottle is the player's all the same.
TEST_F(CollectionsTest, APotionHiddenMidFlightStillBringsItsBottleAndFreesTheInput) {
    const int bottles = player->Bottles();
    PrizeSetCompletePopup* announcement = AnnounceCandySetComplete();
    ASSERT_NE(announcement, nullptr);
    announcement->UpgradeButton->OnClick();
    Frames(10);
    // Confirms that the potion is in the air before the popup interrupts it.
    ASSERT_TRUE(PopupsManager::Instance()->IsInputDisabled());
    ASSERT_NE(PopupsManager::Instance()->Show(Tollgrove::Enums::PopupType::MessageDefault), nullptr);
    Frames(120);
    EXPECT_EQ(player->Bottles(), bottles + 1);
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
    // The bottle is paid directly: the broken-off flight doesn't go on to open the upgrades tab.
    EXPECT_EQ(PopupsManager::Instance()->GetPopup(Tollgrove::Enums::PopupType::TreasurePrizesPuzzles), nullptr);
    Seconds(3);
    // Checked again later, so a payment that came in twice, once at the hiding and once at the
    // flight's end, would be caught.
    EXPECT_EQ(player->Bottles(), bottles + 1);
}

TEST_F(CollectionsTest, BottlesBuyOneLevelAtATimeAndNothingPastTheTop) {
    // A new player's first look: the first feature is shown, locked, with the level that opens it.
    TreasurePrizesPopup* first = OpenAndWait(Tab::Upgrades);
    ItemOfFeature* locked = first->tabUpgrades->Items().front().Get();
    EXPECT_EQ(first->tabUpgrades->detailedView->SelectedItem(), locked);
    EXPECT_TRUE(locked->IsLock());
    EXPECT_TRUE(first->tabUpgrades->detailedView->StateLocked->gameObject()->ActiveSelf());
    Close(first);
    // A high level and a large stock of bottles, so that neither the lock nor the price stops the
    // purchases below.
    info->Level = 50;
    player->SetBottles(100000);
    TreasurePrizesPopup* popup = OpenAndWait(Tab::Upgrades);
    TabUpgrades* tab = popup->tabUpgrades.Get();
    ASSERT_FALSE(tab->Items().empty());
    ItemOfFeature* item = tab->Items().front().Get();
    DetailedView* detail = tab->detailedView.Get();
    // The toggle is what selects the feature; the detailed view must follow, because its upgrade
    // button acts on the selected item.
    item->ToggleUnlockedItem->Set(true, true);
    ASSERT_EQ(detail->SelectedItem(), item);
    const FeatureType type = item->Type;
    const int before = FeatureService::GetLevel(type);
    // Read before buying: afterwards the next state, and so its price, belongs to the level above.
    const int price = FeatureService::GetNextFeatureState(type).Price;
    detail->UpgradeButton_OnClick();
    EXPECT_EQ(FeatureService::GetLevel(type), before + 1);
    EXPECT_EQ(player->Bottles(), 100000 - price);
    EXPECT_EQ(item->LevelLabel->Text(), std::to_string(before + 1));
    while (!FeatureService::IsMaxLevel(type)) detail->UpgradeButton_OnClick();
    // Taken after the loop has bought every level, so the extra press below has a fixed level and
    // stock to be compared with.
    const int bottles = player->Bottles();
    const int top = FeatureService::GetLevel(type);
    detail->UpgradeButton_OnClick();
    EXPECT_EQ(FeatureService::GetLevel(type), top);
    EXPECT_EQ(player->Bottles(), bottles);
    EXPECT_FALSE(detail->UpgradeButton->IsEnabled());
    EXPECT_TRUE(item->MaxLabel->ActiveSelf());

    // Too few bottles: the button goes off and nothing is spent.
    ItemOfFeature* other = tab->Items()[1].Get();
    other->ToggleUnlockedItem->Set(true, true);
    // Emptied after the feature was selected, so the press must go by the present stock and not by
    // the one seen at selection.
    player->SetBottles(0);
    const int level = FeatureService::GetLevel(other->Type);
    detail->UpgradeButton_OnClick();
    EXPECT_EQ(FeatureService::GetLevel(other->Type), level);
    EXPECT_EQ(player->Bottles(), 0);
}

TEST_F(CollectionsTest, QueuedPiecesArePlacedOnEveryShowingAndInputComesBack) {
    // Exactly the level from which puzzles are available, the lowest that should work.
    info->Level = GameContext::GameSettings()->PuzzlesAvailableLevel;
    // The queue counts the pieces waiting to be placed. Each one placed leaves it and joins the
    // puzzle's collected list, so 2 queued end as 0 queued and 2 collected.
    info->puzzlesQueue = 2;
    const std::string first = GameContext::GameSettings()->Puzzles.front().Name;
    TreasurePrizesPopup* popup = OpenAndWait(Tab::Puzzles);
    TabPuzzles* tab = popup->tabPuzzles.Get();
    // Built is asked for as well, because a tab that hasn't been built yet isn't placing anything
    // either and would end the wait too soon.
    ASSERT_TRUE(FramesUntil([&] { return tab->Built() && !tab->Placing(); }, 2400));
    EXPECT_EQ(info->puzzlesQueue, 0);
    EXPECT_EQ(info->GetCollectedPieces(first).size(), 2u);
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
    PuzzleView* view = tab->Items().front().Get();
    for (int n : info->GetCollectedPieces(first)) EXPECT_TRUE(view->PieceShown(n)) << n;
    Close(popup);

    // A piece collected later in the same room visit goes in at the next showing.
    info->puzzlesQueue = 1;
    TreasurePrizesPopup* again = OpenAndWait(Tab::Puzzles);
    ASSERT_EQ(again, popup);  // the pooled popup, its tab already built
    ASSERT_TRUE(FramesUntil([&] { return !tab->Placing(); }, 2400));
    EXPECT_EQ(info->puzzlesQueue, 0);
    // The two pieces from before plus the one queued since.
    EXPECT_EQ(info->GetCollectedPieces(first).size(), 3u);
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());

    // Closed in the middle of placing: no input stays locked.
    info->puzzlesQueue = 4;
    Close(popup);
    TreasurePrizesPopup* third = OpenAndWait(Tab::Puzzles);
    Frames(20);
    // Four pieces are still in progress at this point, so the close that follows really interrupts
    // the placing.
    EXPECT_TRUE(tab->Placing());
    Close(third);
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
}

// The last piece completes the puzzle; its reward popup, left by the back key, pays all the same.
TEST_F(CollectionsTest, ACompletedPuzzlesRewardIsPaidWhenItsPopupIsLeftByTheBackKey) {
    const auto& settings = GameContext::GameSettings();
    info->Level = settings->PuzzlesAvailableLevel;
    const auto& puzzle = settings->Puzzles.front();
    // A reference to the player's own list, so the changes below go straight into the record.
    auto& pieces = info->GetCollectedPieces(puzzle.Name);
    pieces.clear();
    // Stops short of PIECES_COUNT, so the list is one piece from full and the single queued piece
    // completes it.
    for (int n = 1; n < GameInfo::PIECES_COUNT; ++n) pieces.push_back(n);
    info->puzzlesQueue = 1;
    const int gold = player->Gold();
    // With a reward of 0 the final comparison would hold even if nothing were paid.
    ASSERT_GT(puzzle.Reward.Golds, 0);
    TreasurePrizesPopup* popup = OpenAndWait(Tab::Puzzles);
    RewardOfVideo* reward = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        reward = dynamic_cast<RewardOfVideo*>(PopupsManager::Instance()->GetLastPopup());
        return reward != nullptr && reward->IsShowing();
    }, 2400));
    Frames(40);
    // Showing the reward pays nothing yet, so the gain seen later comes from leaving the popup.
    EXPECT_EQ(player->Gold(), gold);
    Input::FeedKey("escape", true);
    Frames(1);
    Input::FeedKey("escape", false);
    Frames(60);
    EXPECT_EQ(player->Gold(), gold + puzzle.Reward.Golds);
    // The key closes only the reward; the collections popup beneath is still open and is the last
    // one again.
    EXPECT_EQ(PopupsManager::Instance()->GetLastPopup(), popup);
    ASSERT_TRUE(FramesUntil([&] { return !popup->tabPuzzles->Placing(); }, 600));
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
}

// A feature of the upgrades list is chosen by touching it, as a player does.
TEST_F(CollectionsTest, TouchingAFeatureInTheUpgradesListSelectsIt) {
    TreasurePrizesPopup* popup = OpenAndWait(Tab::Upgrades);
    ItemOfFeature* item = popup->tabUpgrades->Items()[1].Get();
    // An item has one toggle for the locked state and one for the unlocked, and the touch must go
    // to the one in use.
    GameObject* look = item->IsLock() ? item->ToggleLockedItem->gameObject() : item->ToggleUnlockedItem->gameObject();
    const UICamera* camera = UICamera::FindCameraForLayer(look->Layer());
    ASSERT_NE(camera, nullptr);
    // The touch is fed in screen coordinates, so the toggle's world position goes through the
    // camera that draws its layer.
    const Vector2 at = UICamera::WorldToScreen(camera, look->transform()->Position());
    UIRaycastHit hit;
    ASSERT_TRUE(UICamera::Raycast(at, hit));
    // Shows that nothing covers the toggle, so a selection that fails below isn't just a touch
    // that landed elsewhere.
    EXPECT_EQ(hit.object, look);
    Input::FeedMouseMove(at);
    Input::FeedMouseButton(0, true, at);
    // Press and release are in different frames, so that they are handled one after the other.
    Frames(1);
    Input::FeedMouseButton(0, false, at);
    Frames(2);
    EXPECT_EQ(popup->tabUpgrades->detailedView->SelectedItem(), item);
}

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string
// instead of an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A newer configuration whose first puzzle's picture can't be had: its pieces stay queued, nothing
// is placed, and the input stays free.
TEST_F(CollectionsTest, WithoutThePuzzlesPictureNoPieceIsPlaced) {
    test::LoopbackServer server;
    Json tags;
    // Starts from the built configuration and changes one address only, so everything else in the
    // game stays as it was.
    ASSERT_TRUE(ParseJson(ReadFile(std::filesystem::path(COINPUSHER_CONTENT_OUT) / "Configuration" / "TagConfig.json"), tags));
    // Nothing is served under this path, so the download has to fail.
    const std::string gone = server.Url("/bundles/puzzle_gone.bundle");
    tags["game_settings"]["Puzzles"][0]["Prefab"]["AssetBundleUrl"] = gone;
    const std::string text = tags.dump();
    auto zip = test::TestBundle::Zip({{"config.json", std::vector<uint8_t>(text.begin(), text.end())}});
    // The high version makes this configuration count as the newer one, and the path names the
    // archive served next.
    server.Serve("/config.json", R"({"AndroidConfigVersion": "100000", "AndroidConfigPath": "tags.zip"})");
    server.Serve("/tags.zip", std::string(zip.begin(), zip.end()));
    ResourcesManager::Instance()->SetConfigServer(server.Url("/"));
    // Measured by the clock and not in frames, because the download runs in real time; the short
    // sleep keeps the loop from spinning.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (GameContext::GameSettings()->Puzzles.front().Prefab.AssetBundleUrl != gone && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The loop also ends when the deadline passes, so this tells the two endings apart.
    ASSERT_EQ(GameContext::GameSettings()->Puzzles.front().Prefab.AssetBundleUrl, gone);

    info->Level = GameContext::GameSettings()->PuzzlesAvailableLevel;
    info->puzzlesQueue = 2;
    const std::string first = GameContext::GameSettings()->Puzzles.front().Name;
    const size_t had = info->GetCollectedPieces(first).size();
    TreasurePrizesPopup* popup = OpenAndWait(Tab::Puzzles);
    // Nothing signals that placing was given up, so the test watches a fixed three seconds.
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // At least one request proves that the picture was asked for, so the queue stayed full because
    // of the failed download and not because the tab didn't try.
    EXPECT_GE(server.Hits("/bundles/puzzle_gone.bundle"), 1);
    EXPECT_EQ(info->puzzlesQueue, 2);
    EXPECT_EQ(info->GetCollectedPieces(first).size(), had);
    EXPECT_FALSE(popup->tabPuzzles->Placing());
    EXPECT_FALSE(PopupsManager::Instance()->IsInputDisabled());
    PuzzleView* view = popup->tabPuzzles->Items().front().Get();
    // The view stays in its loading state, and no half-made puzzle is shown.
    EXPECT_FALSE(view->IsLoaded());
    EXPECT_TRUE(view->Loading->ActiveSelf());
}

// With the single argument 5, {0} becomes 5 and {1}, which has no argument, becomes nothing. An
// unclosed brace drops the rest of the text, doubled braces give single ones, and a lone closing
// brace is left out, which puts two spaces between odd and brace.
TEST(SafeTextTest, MalformedFormatsShowPlainText) {
    struct Case {
        const char* format;
        std::string shown;
    } cases[] = {{"Reach level {0}", "Reach level 5"}, {"Reach level {1}", "Reach level "}, {"Level {0", "Level "},
                 {"}} {{x}}", "} {x}"}, {"odd } brace", "odd  brace"}};
    for (const Case& c : cases) EXPECT_EQ(SafeText::Format(c.format, {5}), c.shown) << c.format;
}

}  // namespace
