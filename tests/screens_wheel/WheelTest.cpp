// The bonus wheel as the game reaches it: from the room HUD's button, spins paid before they turn,
// the landing sector from the draw and the offset, rewards paid at the collect (or after a quit),
// the out-of-spins packs that add spins, and a "wheel" tag that can't fill the wheel.
#include <gtest/gtest.h>

#include <string>

#include "app/GameBoot.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/GameInfoHelper.h"
#include "game_core/player/Player.h"
#include "platform/physics/Physics.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/RunReport.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "popups/PopupsManager.h"
#include "screens/wheel/BonusWheelButton.h"
#include "screens/wheel/BonusWheelController.h"
#include "screens/wheel/OutOfSpinsPopup.h"
#include "screens/wheel/SectorView.h"
#include "store/ShopProduct.h"
#include "support/LobbyDriver.h"
#include "support/RoomFixture.h"

namespace {

using namespace engine;

// Starts in a room with the tutorial popups closed, so that they can't hold back the wheel's
// button or its own popups.
class WheelTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before the player is used.
        if (HasFatalFailure()) return;
        LobbyDriver::CloseTutorialPopups();
        player = Player::Instance();
    }
    // Goes the player's way, through the HUD button, and waits until the wheel's scene is active
    // and the loading is over. It can return null, so callers assert the result before using it.
    BonusWheelController* EnterWheel() {
        auto* button = Engine::FindObjectOfType<BonusWheelButton>();
        EXPECT_NE(button, nullptr);
        // EXPECT doesn't leave the function, and ASSERT can't be used in one that returns a value,
        // hence the return by hand.
        if (!button) return nullptr;
        button->button->OnClick();
        EXPECT_TRUE(FramesUntil([] {
            return SceneManager::GetActiveScene().name == BonusWheelController::SceneName && !ScenesManager::Instance()->IsLoading();
        }));
        Frames(40);
        return Engine::FindObjectOfType<BonusWheelController>();
    }
    // The draw is static and must be set before the click, since the spin starts there. After 3.3
    // s the wheel has landed, but its state stays Rotation until the reward is collected.
    void SpinAndLand(BonusWheelController* wheel, int draw) {
        BonusWheelController::nextDraw = draw;
        wheel->spinButton->OnClick();
        Seconds(3.3);
    }
    // Press and release each get a frame of their own, so that the game sees the key go down and
    // come up.
    void PressBack() {
        Input::FeedKey("escape", true);
        Frames(1);
        Input::FeedKey("escape", false);
        Frames(1);
    }
    // Looks in the queue as well, so a question still waiting behind another popup is caught too.
    static bool LeaveQuestion() {
        return PopupsManager::Instance()->HasPopupInQueueOrScreen(Tollgrove::Enums::PopupType::ExitConfirmation);
    }
    Player* player = nullptr;
};

TEST_F(WheelTest, ASpinIsPaidFirstLandsOnTheDrawnSectorAndPaysAtTheCollect) {
    auto* button = Engine::FindObjectOfType<BonusWheelButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->spinsView->ActiveSelf());  // no spins, no badge
    player->SetSpins(3);
    EXPECT_EQ(button->spinsLabel->Text(), "3");
    BonusWheelController* wheel = EnterWheel();
    ASSERT_NE(wheel, nullptr);
    // The worked example: draws 5, 9, 12 land on sectors 5, 2, 2.
    const int draws[] = {5, 9, 12};
    // The numbers fit adding the sector landed on before, less 12 past the end: 0 + 5 = 5, then 5
    // + 9 = 14 gives 2, then 2 + 12 = 14 gives 2. The rounds depend on each other, so changing one
    // draw shifts those after it.
    const int landed[] = {5, 2, 2};
    for (int i = 0; i < 3; ++i) {
        SpinAndLand(wheel, draws[i]);
        // The spin is gone before anything is collected: from 3 the count goes to 2, 1 and 0.
        EXPECT_EQ(player->Spins(), 2 - i);
        EXPECT_EQ(wheel->CurrentState(), BonusWheelController::State::Rotation);
        EXPECT_FALSE(wheel->closeButton->IsEnabled());
        // Sectors are counted from 1 but stored from 0, so sector 5 is sectors[4].
        ASSERT_EQ(wheel->CurrentSector(), wheel->sectors[static_cast<size_t>(landed[i] - 1)].Get()) << i;
        wheel->spinButton->OnClick();  // ignored while it turns
        EXPECT_EQ(player->Spins(), 2 - i);
        // Copied before the collect, so the checks after it don't depend on what the wheel does
        // with its current sector.
        const SectorData data = wheel->CurrentSector()->Data;
        // The reward is already stored while it waits, which is what lets the next run pay it if
        // the game ends here.
        EXPECT_FALSE(PersistenceManager::GetString(BonusWheelController::PendingRewardKey, "").empty());
        const int coins = player->Coins(), gold = player->Gold();
        wheel->CollectButton_OnClick();
        EXPECT_EQ(wheel->CurrentState(), BonusWheelController::State::ReadyToSpin);
        EXPECT_TRUE(wheel->closeButton->IsEnabled());
        if (data.Type == RewardType::Coin) {
            EXPECT_EQ(player->Coins(), coins + data.Amount);
        }
        if (data.Type == RewardType::GoldBar) {
            EXPECT_EQ(player->Gold(), gold + data.Amount);
        }
        EXPECT_TRUE(PersistenceManager::GetString(BonusWheelController::PendingRewardKey, "").empty());
        wheel->CollectButton_OnClick();  // nothing more to collect
        // The second collect must add nothing. The sum of both balances covers either kind of
        // reward: a coin or gold sector raises it by its amount once, and a sector of another type
        // leaves it as it was.
        EXPECT_EQ(player->Coins() + player->Gold(), coins + gold + (data.Type <= RewardType::GoldBar ? data.Amount : 0));
        Frames(30);
    }
    // Out of spins: the packs' popup; a bought pack adds its spins.
    wheel->spinButton->OnClick();
    ASSERT_TRUE(FramesUntil([] { return PopupsManager::Instance()->GetPopup(Tollgrove::Enums::PopupType::OutOfSpins) != nullptr; }));
    auto* packs = dynamic_cast<OutOfSpinsPopup*>(PopupsManager::Instance()->GetPopup(Tollgrove::Enums::PopupType::OutOfSpins));
    ASSERT_EQ(packs->spinProducts.size(), 3u);
    // Starting from 1 and not 0 shows that a pack adds to the spins and doesn't replace them.
    player->SetSpins(1);
    // The purchase is reported to the popup directly, so no store takes part.
    packs->ShopProduct_Purchased(packs->spinProducts[1].Get());
    EXPECT_EQ(player->Spins(), 1 + packs->spinProducts[1]->ProductInfo.Amount);
    Frames(40);
    // Closing returns to the room played last.
    wheel->CloseButton_OnClick();
    ASSERT_TRUE(FramesUntil([] { return ScenesManager::Instance()->IsGame() && !ScenesManager::Instance()->IsLoading(); }));
}

// Back on the wheel is its close button: nothing while it turns, back to the room once collected;
// never the leave question.
TEST_F(WheelTest, BackOnTheWheelIsItsCloseButton) {
    player->SetSpins(1);
    BonusWheelController* wheel = EnterWheel();
    ASSERT_NE(wheel, nullptr);
    SpinAndLand(wheel, 3);
    // The reward is still uncollected here, so the back key must leave the wheel's scene in place.
    PressBack();
    Frames(30);
    EXPECT_EQ(SceneManager::GetActiveScene().name, BonusWheelController::SceneName);
    EXPECT_FALSE(LeaveQuestion());
    wheel->CollectButton_OnClick();
    Frames(30);
    PressBack();
    EXPECT_TRUE(FramesUntil([] { return ScenesManager::Instance()->IsGame() && !ScenesManager::Instance()->IsLoading(); }));
    EXPECT_FALSE(LeaveQuestion());
}

TEST_F(WheelTest, AGameEndedBetweenSpinAndCollectStillPays) {
    player->SetSpins(1);
    BonusWheelController* wheel = EnterWheel();
    ASSERT_NE(wheel, nullptr);
    SpinAndLand(wheel, 2);  // sector 2 of the shipped wheel: gold bars
    const SectorData data = wheel->CurrentSector()->Data;
    ASSERT_EQ(data.Type, RewardType::GoldBar);
    // Nothing is collected in this run, so this is the balance the next run has to raise.
    const int gold = player->Gold();
    // The run ends as the runner ends it; the next one finds the reward paid.
    Engine::Shutdown();
    // Background work finishes first and the preferences are saved after it; only then is the
    // memory cleared. In the other order the next run could miss what was still being written.
    ThreadPool::Shared().WaitIdle();
    Preferences::Save();
    RunReport::Clear();
    GameContext::Clear();
    GameInfoHelper::ResetForTests();
    Engine::Reset();
    Physics::Install();
    Application::ResetForTests();
    Application::SetHeadless(true);
    // Drops the values held in memory and reads them from disk, so the reward can only come from
    // what was saved.
    Preferences::Reset();
    Preferences::Load();
    GameBoot::Start();
    ASSERT_TRUE(FramesUntil([] { return ScenesManager::Instance() && ScenesManager::Instance()->IsLobby(); }));
    // The player is asked for again because the fixture's pointer belongs to the run that ended.
    EXPECT_EQ(Player::Instance()->Gold(), gold + data.Amount);
    // The spin was paid before the quit and is not given back.
    EXPECT_EQ(Player::Instance()->Spins(), 0);
    EXPECT_TRUE(PersistenceManager::GetString(BonusWheelController::PendingRewardKey, "").empty());
}

TEST(SectorDataTest, AWheelTagThatCantFillTwelveSectorsIsRefused) {
    // Asks for a wheel of two sectors to keep the lists short, and tells only whether the tag was
    // accepted. The text must be valid JSON, so that a refusal comes from the tag's content and
    // not from the parser.
    auto sectors = [](const char* text) {
        Json tag;
        EXPECT_TRUE(ParseJson(text, tag)) << text;
        return SectorData::FromTag(&tag, 2, nullptr).has_value();
    };
    // A list longer than the wheel is accepted, and a reward type may be given as a number or by
    // name.
    EXPECT_TRUE(sectors(R"([{"RewardType":0,"Amount":5},{"RewardType":"GoldBar","Amount":1},{"RewardType":9,"Amount":1}])"));
    EXPECT_FALSE(sectors(R"([{"RewardType":0,"Amount":5}])"));                              // short
    EXPECT_FALSE(sectors(R"({"RewardType":0})"));                                           // not a list
    EXPECT_FALSE(sectors(R"([{"RewardType":7,"Amount":5},{"RewardType":0,"Amount":1}])"));  // no such reward
    // An amount written as text is refused even though it holds a number; the next line does the
    // same for a negative one.
    EXPECT_FALSE(sectors(R"([{"RewardType":0,"Amount":"5"},{"RewardType":0,"Amount":1}])"));
    EXPECT_FALSE(sectors(R"([{"RewardType":0,"Amount":-5},{"RewardType":0,"Amount":1}])"));
    std::string error;
    EXPECT_FALSE(SectorData::FromTag(nullptr, 12, &error));
    EXPECT_EQ(error, "the tag is missing");
    // Sectors run from 1 to 12, so 12 stays 12 and doesn't become 0, while 9 + 5 = 14 wraps to 2.
    EXPECT_EQ(BonusWheelController::CurrectSectorNumber(12, 0), 12);
    EXPECT_EQ(BonusWheelController::CurrectSectorNumber(9, 5), 2);
}

}  // namespace
