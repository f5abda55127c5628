// The HUD's buttons and shake meter as the room's HUD builds them.
#include "RoomScreensFixture.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/economy/BoostAllow.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/table/Collector.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/pool/PoolManager.h"
#include "platform/ui/UILabel.h"
#include "popups/PopupsManager.h"
#include "game_core/catalog/CategorySet.h"
#include "game_core/catalog/PrizesData.h"
#include "popups/AnimatorPopup.h"
#include "screens/boosts/BoostProduct.h"
#include "screens/hud/BoostsButton.h"
#include "screens/boosts/BoostsPopup.h"
#include "screens/hud/HudBuilder.h"
#include "screens/hud/MenuButton.h"
#include "screens/hud/PrizesButton.h"
#include "screens/score/ScorePrizeMessage.h"
#include "screens/collections/CollectionsContent.h"
#include "screens/collections/TreasurePrizesPopup.h"
#include "screens/hud/ShakeWidget.h"
#include "screens/hud/ShakeWidgetAnimationLogic.h"

using Tollgrove::Enums::PopupType;
using Tollgrove::Enums::Sort;

class HudButtonsTest : public RoomScreensFixture {
protected:
    // StartShake is static and a test's handler captures that test's local variables by reference,
    // so it must be cleared before another test can call it.
    void TearDown() override {
        ShakeWidget::StartShake = nullptr;
        RoomScreensFixture::TearDown();
    }
    engine::GameObject* Find(const char* path) { return hud_->transform()->Find(path)->gameObject(); }
    // Raises the collector's event n times without an object; the meter gains one for each raise.
    void Collect(int n) {
        for (int i = 0; i < n; ++i) Tollgrove::Manager::Collector::OnGotObject.Raise(nullptr, nullptr);
    }
    // A HUD built anew after the settings changed (the meter reads them when it starts).
    void RebuildHud() {
        // A frame runs after the destroy so the old HUD is gone before its successor is built, and
        // another lets the new components start. Pointers found in the old HUD are invalid
        // afterwards, so look widgets up again.
        engine::Destroy(hud_);
        Frames(1);
        hud_ = HudBuilder::Build();
        Frames(1);
    }
};

// With Shake at 10 each sector takes 10 objects, and the three sectors are full at 30. The test
// walks through filling, clicking, shaking and filling again.
TEST_F(HudButtonsTest, TheShakeMeterFillsBySectorsKeepsItsCountAndShakesFromLevelOne) {
    GameContext::GameSettings()->Shake = 10;
    RebuildHud();
    auto* meter = Find("ShakeMeter")->GetComponent<ShakeWidget>();
    std::vector<int> sectors;
    auto filled = ShakeWidgetAnimationLogic::SectorWasFilled.Subscribe([&](int s) { sectors.push_back(s); });
    std::vector<int> shaken;
    // This handler plays the part of whoever performs the shake. It reports the start at once, so
    // the shake is already under way when OnClick returns, and it lasts until the test calls
    // OnShakeFinished.
    ShakeWidget::StartShake = [&](ShakeWidget& host, int level) {
        shaken.push_back(level);
        host.OnShakeStarted();
    };
    Collect(9);
    EXPECT_EQ(meter->GetFilledLevel(), 0);
    EXPECT_FALSE(meter->Button->IsEnabled());
    // OnClick is called directly, past the disabled button, to show that the meter itself refuses
    // to shake at level 0.
    meter->OnClick();
    EXPECT_TRUE(shaken.empty());
    Collect(1);
    EXPECT_EQ(meter->GetFilledLevel(), 1);
    EXPECT_TRUE(meter->Button->IsEnabled());
    EXPECT_EQ(sectors, std::vector<int>{1});
    EXPECT_EQ(player_->Shake(), 10) << "kept in the record through the hub";
    // 10 + 25 would be 35, but the count stops at 30, the full meter, and the player's record
    // holds the same number.
    Collect(25);
    EXPECT_EQ(meter->GetFilledLevel(), 3);
    EXPECT_EQ(meter->Coins(), 30);
    EXPECT_EQ(player_->Shake(), 30);
    // The level passed on is the one reached before the click, 3, although the click also empties
    // the meter and the record.
    meter->OnClick();
    EXPECT_EQ(shaken, std::vector<int>{3});
    EXPECT_EQ(meter->Coins(), 0);
    EXPECT_EQ(player_->Shake(), 0);
    Collect(4);  // during the shake: not counted
    EXPECT_EQ(meter->Coins(), 0);
    // Counting resumes from zero: the four objects collected during the shake are not added later,
    // so the next two give 2 and not 6.
    meter->OnShakeFinished();
    Collect(2);
    EXPECT_EQ(meter->Coins(), 2);
}

TEST_F(HudButtonsTest, AStoredCountPastTheFullMeterIsClampedAtStart) {
    GameContext::GameSettings()->Shake = 10;
    // The stored count must be set before the rebuild, since the meter reads it at its start. 45
    // is cut to 3 x 10 = 30.
    player_->SetShake(45);
    RebuildHud();
    auto* meter = Find("ShakeMeter")->GetComponent<ShakeWidget>();
    EXPECT_EQ(meter->Coins(), 30);
    EXPECT_EQ(meter->GetFilledLevel(), 3);
}

TEST_F(HudButtonsTest, TheMenuBadgeShowsTheCountOfLocationsWithAnOfferReady) {
    auto* menu = Find("MenuButton")->GetComponent<MenuButton>();
    auto* badge = Find("MenuButton/Badge");
    auto* count = badge->transform()->Find("Count")->gameObject()->GetComponent<engine::UILabel>();
    // The count is handed over directly, so the badge and its label can be checked without offers
    // behind them.
    menu->UpdateNotificationView(3);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(count->Text(), "3");
    menu->CheckOffer();  // no offers manager here: nothing is ready
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(count->Text(), "3") << "the label keeps its last text";
}

// Leaves one boost on sale, the mega coin, from level 3 for 5 gold. The tests below choose levels
// and balances around these two numbers.
class BoostsTest : public HudButtonsTest {
protected:
    void SetUp() override {
        HudButtonsTest::SetUp();
        Tollgrove::Store::BoostAllow allow;
        allow.Boost = Tollgrove::Store::Present("Coin", Sort::MegaCoin);
        allow.Level = 3;
        allow.Gold = 5;
        GameContext::GameSettings()->BoostAllow = {allow};
    }
    BoostsPopup* OpenBoosts() {
        auto* popup = dynamic_cast<BoostsPopup*>(PopupsManager::Instance()->Show(PopupType::Boosts));
        // The popup gets a frame to set itself up before a test reaches for its products.
        Frames(1);
        return popup;
    }
    BoostProduct* Product(BoostsPopup* popup) {
        return popup->view->transform()->Find("Content/BoostMegaCoin")->gameObject()->GetComponent<BoostProduct>();
    }
    std::string Shown(BoostProduct* p, const char* path) {
        return p->transform()->Find(path)->gameObject()->GetComponentInChildren<engine::UILabel>(true)->Text();
    }
};

// Level 2 is one short and shows the locked side; level 3 itself already unlocks, so the bound is
// inclusive.
TEST_F(BoostsTest, ABoostIsLockedBelowItsLevelAndPricedFromIt) {
    player_->SetLevel(2);
    BoostProduct* product = Product(OpenBoosts());
    EXPECT_FALSE(product->Active->ActiveSelf());
    EXPECT_TRUE(product->Frozen->ActiveSelf());
    EXPECT_EQ(product->FrozenLevel->Text(), "Reach Level 3");
    player_->SetLevel(3);
    // The popup is already open when the level changes, so the product is asked to read it again.
    product->Refresh();
    EXPECT_TRUE(product->Active->ActiveSelf());
    EXPECT_EQ(product->ButtonLabel->Text(), "5");
}

TEST_F(BoostsTest, ABoughtBoostIsChargedOnceThePopupHasHiddenAndFallsIntoTheCollector) {
    player_->SetLevel(3);
    player_->SetGold(5);  // exactly the price
    std::vector<int> removed;
    // Records each charge, so paying twice would show as two entries even if the final balance
    // looked right.
    auto spent = GameEventHandler::RemoveGolds.Subscribe([&](int n) { removed.push_back(n); });
    BoostProduct* product = Product(OpenBoosts());
    product->Click();
    EXPECT_EQ(player_->Gold(), 5) << "charged only after the popup has hidden";
    // The wait covers the popup's hiding, after which the manager no longer knows it and 5 - 5
    // leaves 0 gold.
    Seconds(1.5);
    EXPECT_EQ(PopupsManager::Instance()->GetPopup(PopupType::Boosts), nullptr);
    EXPECT_EQ(player_->Gold(), 0);
    EXPECT_EQ(removed, std::vector<int>{5});
}

// Covers two ways a purchase comes to nothing: 4 gold is one short of the price, and 9 gold is
// enough but the boost is withdrawn between the click and the charge.
TEST_F(BoostsTest, NotEnoughGoldOrAVanishedAllowanceChargesAndGivesNothing) {
    player_->SetLevel(3);
    player_->SetGold(4);
    Product(OpenBoosts())->Click();
    Seconds(1.5);
    EXPECT_EQ(player_->Gold(), 4);

    player_->SetGold(9);
    BoostProduct* product = Product(OpenBoosts());
    product->Click();
    // The allowance is cleared after the click but before time runs on, so the purchase has to
    // look it up again when the popup has hidden.
    GameContext::GameSettings()->BoostAllow.clear();  // a newer configuration took it away
    engine::Log::Capture log;
    Seconds(1.5);
    EXPECT_EQ(player_->Gold(), 9);
    EXPECT_TRUE(log.Contains("no longer sold"));
}

class PrizesButtonTest : public HudButtonsTest {
protected:
    PrizesButton* Button() { return Find("PrizesButton")->GetComponent<PrizesButton>(); }
};

// A puzzle piece's flight holds the input; its landing opens the puzzle tab, or, with no
// collections popup to open, gives the input back.
TEST_F(PrizesButtonTest, ALandedPuzzlePieceOpensThePuzzleTab) {
    PopupsManager* popups = PopupsManager::Instance();
    auto* piece = Object("PuzzlePiece", Sort::None);
    // Puts the input in the state a flying piece leaves it in, so the test can see whether the
    // landing gives it back.
    popups->DisableInput();
    ScorePrizeMessage::PrizeAnimationFinished.Raise(piece);
    Seconds(0.6);  // the "AddItem" reaction ends
    EXPECT_FALSE(popups->IsInputDisabled()) << "no collections popup here: the input comes back";

    // From here on the collections popup can be created, so the same landing ends in an open popup
    // instead.
    CollectionsContent::Register();
    popups->DisableInput();
    ScorePrizeMessage::PrizeAnimationFinished.Raise(piece);
    Seconds(0.6);
    auto* collections = dynamic_cast<TreasurePrizesPopup*>(popups->GetPopup(PopupType::TreasurePrizesPuzzles));
    ASSERT_TRUE(collections);
    EXPECT_EQ(collections->CurrentTab(), TreasurePrizesPopup::Tab::Puzzles);
}

// Only the latest landing is acted on; a prize without a complete set announces nothing.
TEST_F(PrizesButtonTest, TheLatestLandingIsKeptAndAnIncompleteSetStays) {
    auto* first = Object("Teddy", Sort::Red);
    auto* second = Object("Teddy", Sort::Blue);
    // One red prize alone is no complete set, so it must still be there after the reaction and no
    // popup may show.
    player_->Info->Prizes["Teddy"].Red = 1;
    ScorePrizeMessage::PrizeAnimationFinished.Raise(first);
    // Both landings are raised with no frame between them, so the second replaces the first before
    // the reaction ends.
    ScorePrizeMessage::PrizeAnimationFinished.Raise(second);
    EXPECT_EQ(Button()->Args().Entity.Get(), second);
    Seconds(0.6);
    EXPECT_EQ(player_->Info->Prizes["Teddy"].Red, 1);
    EXPECT_FALSE(PopupsManager::Instance()->IsShowing());
}

namespace {
// Stands in for the set announcement, which belongs to the popups.
class SetCompleteStandIn : public AnimatorPopup {
public:
    // Must be the type the landing asks for, since the test finds the announcement in the manager
    // by it.
    PopupType GetPopupType() const override { return PopupType::PrizeSetComplete; }
};
}  // namespace

// A landing that completes a set announces one set and takes one prize of each colour.
TEST_F(PrizesButtonTest, ALandingThatCompletesASetAnnouncesOneSet) {
    // Supplies the template under the announcement's name, so the manager can create the popup
    // without its real content.
    engine::Templates::Register("PrizeSetComplete", [](engine::GameObject& g) { g.AddComponent<SetCompleteStandIn>(); });
    auto prizes = std::make_shared<PrizesData>();
    AssetBundleObject teddy;
    teddy.Name = "Teddy";
    prizes->Items.push_back(teddy);
    GameContext::GameSettings()->StandardPrizes = prizes;
    // With one of each colour nothing is left over. With two of each, one landing still announces
    // a single set and leaves one of each.
    for (int each : {1, 2}) {
        SCOPED_TRACE(each);
        // A reference into the player's record, so the checks below read what the landing took
        // away and not an old copy.
        CategorySet& set = player_->Info->Prizes["Teddy"];
        set.Blue = set.Green = set.Red = set.Purple = each;
        ScorePrizeMessage::PrizeAnimationFinished.Raise(Object("Teddy", Sort::Green));
        Seconds(0.6);
        EXPECT_TRUE(PopupsManager::Instance()->HasPopupInQueueOrScreen(PopupType::PrizeSetComplete));
        EXPECT_EQ(set.Blue, each - 1);
        EXPECT_EQ(set.Purple, each - 1);
        // The announcement is closed before the next round; otherwise the check there could find
        // this one.
        PopupsManager::Instance()->CloseLast();
        Frames(2);
    }
    engine::Templates::Unregister("PrizeSetComplete");
}

TEST_F(BoostsTest, TheBoostsButtonOpensTheBoostsPopup) {
    auto* button = Find("BoostsButton")->GetComponent<BoostsButton>();
    // Clicks the component itself, with no touch input, and expects the manager to hold the popup
    // two frames later.
    button->Click();
    Frames(2);
    EXPECT_TRUE(PopupsManager::Instance()->GetPopup(PopupType::Boosts));
}
