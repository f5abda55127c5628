// The testers' tools through the game's own start-up: the persistent ones live with the managers,
// lobbies and rooms carry the debug buttons and the prize list, touched where a tester touches them.
#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "framework/startup/ScenesManager.h"
#include "framework_startup/StartupFixture.h"
#include "platform/engine/Engine.h"
#include "framework/ResourcesManager.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/RunReport.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/flow/Game.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/catalog/PrizesData.h"
#include "game_core/player/Player.h"
#include "game_core/table/prizes/Prize.h"
#include "screens/collections/PrizeIcon.h"
#include "support/LobbyDriver.h"
#include "offers/OffersManager.h"
#include "popups/PopupsManager.h"
#include "popups/system/SettingsPopup.h"
#include "game_core/table/Collector.h"
#include "game_core/table/coins/Gift.h"
#include "services/debug/CheatCode.h"
#include "services/debug/DebugButtons.h"
#include "services/debug/DebugManager.h"
#include "services/debug/DebugPanel.h"
#include "services/debug/ListPrizesDebug.h"
#include "services/debug/SlibBridge.h"
#include "services/debug/ViewCoins.h"
#include "services/debug/ViewPrizes.h"
#include "services/debug/DebugButton.h"
#include "services/debug/CheatPanelController.h"
#include "services/debug/ConsoleError.h"
#include "services/PrivacyPolicyManager.h"
#include "services/debug/TestAdPopup.h"

namespace {

// Boots the whole game and drives the debug tools in it, by simulated touches and keys where the
// route matters and by direct calls where something may cover the control. The unlock flag is
// static and outlives a test, so tests that depend on the locked state set it to false themselves.
class DebugToolsInTheGameTest : public StartupFixture {
protected:
    // A touch on the widget where it shows, held that long: false when something else is on top.
    bool Touch(engine::GameObject* target, double hold = 1.0 / 60) {
        // The widget's position is projected through the camera that draws its layer, so the touch
        // lands where a player would see it.
        const engine::UICamera* camera = engine::UICamera::FindCameraForLayer(target->Layer());
        engine::Vector2 at = engine::UICamera::WorldToScreen(camera, target->transform()->Position());
        engine::UIRaycastHit hit;
        // The topmost hit must be the target object itself; a hit on one of its children counts as
        // a miss. On a miss no input is fed, so the caller's assertion fails without side effects
        // in the game.
        if (!engine::UICamera::Raycast(at, hit) || hit.object != target) return false;
        engine::Input::FeedMouseMove(at);
        engine::Input::FeedMouseButton(0, true, at);
        // The default hold is one frame at 60 frames per second, a click. The tests pass 1.2
        // seconds for a long press.
        Seconds(hold);
        engine::Input::FeedMouseButton(0, false, at);
        // The release needs a frame of its own to be processed before the caller looks at the
        // result.
        Frames(1);
        return true;
    }
    static CheatPanelController* Controller() { return engine::Engine::FindObjectOfType<CheatPanelController>(); }
    void Unlock() {
        // The flag is set before the event is raised, so a listener that reads it during the event
        // already sees the unlocked state.
        CheatCode::Unlocked = true;
        Utiltity::EventUtility::Rise(CheatCode::DebugButtonsUnlocked);
    }
    void TearDown() override {
        // The lobby test turns this static switch on, so it is turned off here to keep it from
        // reaching the next test.
        PrivacyPolicyManager::AnswerForThePlayer = false;
        engine::RunReport::Clear();
        StartupFixture::TearDown();
    }
};

TEST_F(DebugToolsInTheGameTest, ToolsLiveWithTheManagersAndTheAdTestListsEveryProviderOnce) {
    ASSERT_TRUE(BootIntoRoom());
    EXPECT_EQ(engine::Engine::FindObjectsOfType<ConsoleError>().size(), 1u);
    EXPECT_EQ(engine::Engine::FindObjectsOfType<DebugPanel>().size(), 1u);
    EXPECT_NE(DebugManager::Instance(), nullptr);
    EXPECT_NE(SlibBridge::Instance(), nullptr);
    EXPECT_EQ(engine::Engine::FindObjectsOfType<CheatPanelController>().size(), 1u);  // the room's own
    PopupsManager* popups = PopupsManager::Instance();
    size_t rows = 0;
    // The popup is shown twice to catch rows that pile up. If a second showing appended to the
    // first, 4 rows would become 8 and the comparison below would fail.
    for (int showing = 0; showing < 2; ++showing) {
        auto* popup = dynamic_cast<TestAdPopup*>(popups->Show(Tollgrove::Enums::PopupType::TestAd));
        ASSERT_NE(popup, nullptr);
        Frames(2);
        // A build without an ads id has no ad network: the popup then lists none.
        EXPECT_EQ(popup->Providers().size(), OffersManager::Instance()->AdProvidersWithoutTimeFilters().size());
        size_t now = 0;
        for (const auto& view : popup->Providers()) now += view->checkers.size();
        // The first showing has nothing to compare with and only supplies the baseline.
        if (showing == 1) {
            EXPECT_EQ(now, rows);
        }
        rows = now;
        popup->Hide();
        // The hide gets 60 frames to finish before the popup is asked for again.
        Frames(60);
    }
}

TEST_F(DebugToolsInTheGameTest, TheSettingsSwitchesCarryTheTapCode) {
    ASSERT_TRUE(BootIntoRoom());
    // An earlier test may have left the flag on, and then the final check would pass without any
    // tap.
    CheatCode::Unlocked = false;
    auto* settings = dynamic_cast<SettingsPopup*>(PopupsManager::Instance()->Show(Tollgrove::Enums::PopupType::Settings));
    ASSERT_NE(settings, nullptr);
    Frames(30);
    // The order of this array gives the switches their numbers in the code: 1 sound, 2 music, 3
    // vibration, 4 notifications.
    engine::UIButton* switches[] = {settings->soundFxButton.Get(), settings->musicButton.Get(),
                                    settings->vibrationButton.Get(), settings->notifications.Get()};
    // The numbers count from one, hence the tap - 1 below: the opening 1, 3, 2 taps sound,
    // vibration, music. A changed tap code must be changed here as well.
    for (int tap : {1, 3, 2, 4, 4, 2, 3, 1, 1, 4}) {
        switches[tap - 1]->onClick.Execute();
        Frames(2);
    }
    Frames(2);
    EXPECT_TRUE(CheatCode::Unlocked);
    // The flag alone isn't enough: the panel in the running room must have switched its buttons on
    // as well.
    EXPECT_TRUE(engine::Engine::FindObjectOfType<CheatPanelController>()->ButtonsEnabled());
}

TEST_F(DebugToolsInTheGameTest, ADebugDropFallsIntoTheCollectorAndIsPaidOut) {
    ASSERT_TRUE(BootIntoRoom());
    int collected = 0;
    // The handler captures the counter by reference. The subscription is declared after the
    // counter, so it is destroyed first.
    auto got = Tollgrove::Manager::Collector::OnGotObject.Subscribe(
        [&](Tollgrove::Manager::Collector*, Tollgrove::Entity::Gift* gift) {
            if (gift && gift->Sort == Tollgrove::Enums::Sort::Shower) ++collected;
        });
    DebugButton::DropIntoCollector("Coin", Tollgrove::Enums::Sort::Shower);
    // The condition is checked for exactly one. Two matching gifts paid out between two checks
    // would skip past 1 and time out.
    EXPECT_TRUE(FramesUntil([&] { return collected == 1; }));
}

TEST_F(DebugToolsInTheGameTest, ThePrizeListShowsEveryPrizeOfTheRoomAndDropsTheOneTouched) {
    ASSERT_TRUE(BootIntoRoom());
    // A tutorial popup lying over the buttons would make Touch return false.
    LobbyDriver::CloseTutorialPopups();
    CheatPanelController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    CheatCode::Unlocked = false;
    ASSERT_FALSE(controller->prizesButton->gameObject()->ActiveInHierarchy());  // locked: no button
    Unlock();
    ASSERT_TRUE(Touch(controller->prizesButton->gameObject()));
    ViewPrizes* view = controller->debugPrizesView.Get();
    ASSERT_TRUE(view->gameObject()->ActiveSelf());
    auto* list = view->GetComponentInChildren<ListPrizesDebug>();
    ASSERT_NE(list, nullptr);

    const PrizesData& standard = *GameContext::GameSettings()->StandardPrizes;
    const PrizesData& room = *ScenesManager::Instance()->GetCurrentGame()->Prizes;
    // Each prize name gets one button per colour, so 10 standard names and 5 room names would make
    // 60 buttons.
    const size_t expected = 4 * (standard.Names().size() + room.Names().size());
    // With no room prizes, the last index checked below would fall on a standard prize and the
    // room's part of the list would go untested.
    ASSERT_GT(room.Names().size(), 0u);
    engine::Transform* grid = list->transform();
    // The list is given several frames to fill, so the test waits for the full count before it
    // indexes into the grid.
    ASSERT_TRUE(FramesUntil([&] { return static_cast<size_t>(grid->ChildCount()) == expected; }));
    Frames(2);
    // Standard prizes first, each in Blue, Green, Red, Purple, then the room's.
    const char* colours[] = {"Blue", "Green", "Red", "Purple"};
    // Index 0 is the first name in Blue. Index 5 is the second name (5 / 4 = 1) in Green (5 % 4 =
    // 1). The last index is the room's last name in Purple, because the total is a multiple of
    // four.
    for (size_t i : {size_t{0}, size_t{5}, expected - 1}) {
        SCOPED_TRACE(i);
        auto* button = grid->GetChild(static_cast<int>(i))->gameObject()->GetComponent<PrizeDebug>();
        auto* icon = button->GetComponentInChildren<PrizeIcon>();
        size_t n = i / 4;
        // Name numbers beyond the standard prizes carry on into the room's list: with 10 standard
        // names, n = 12 is the room's third name.
        const std::string& name = n < standard.Names().size() ? standard.Names()[n] : room.Names()[n - standard.Names().size()];
        EXPECT_EQ(button->Category, name);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->SpriteName(), name + "-" + colours[i % 4]);
        EXPECT_TRUE(icon->HasPicture());
    }

    // A click drops that prize into the collector; a long press presents one on the table.
    std::vector<std::string> caught;
    auto got = Tollgrove::Manager::Collector::OnGotObject.Subscribe(
        [&](Tollgrove::Manager::Collector*, Tollgrove::Entity::Gift* gift) {
            // Category and sort are joined into one key, so a gift of the right category but the
            // wrong colour doesn't count as the wanted one.
            if (gift) caught.push_back(gift->Category + "-" + std::to_string(static_cast<int>(gift->Sort)));
        });
    auto* first = grid->GetChild(0)->gameObject()->GetComponent<PrizeDebug>();
    const std::string wanted = first->Category + "-" + std::to_string(static_cast<int>(first->Sort));
    ASSERT_TRUE(Touch(first->gameObject()));
    // The whole list is searched, not just its last entry, because other gifts may be caught while
    // the wanted one is still falling.
    EXPECT_TRUE(FramesUntil([&] { return std::find(caught.begin(), caught.end(), wanted) != caught.end(); }));
    // Prizes may already lie on the table, so the long press is judged by growth over this count
    // and not by a fixed number.
    size_t prizes = engine::Engine::FindObjectsOfType<Tollgrove::Entity::Prize>().size();
    ASSERT_TRUE(Touch(first->gameObject(), 1.2));
    EXPECT_TRUE(FramesUntil([&] { return engine::Engine::FindObjectsOfType<Tollgrove::Entity::Prize>().size() > prizes; }));

    // Its close button hides it; the prizes button shows it again, already built.
    ASSERT_TRUE(Touch(view->transform()->Find("Content/Close")->gameObject()));
    EXPECT_FALSE(view->gameObject()->ActiveSelf());
    ASSERT_TRUE(Touch(controller->prizesButton->gameObject()));
    EXPECT_TRUE(view->gameObject()->ActiveSelf());
    // The extra frames give a second build time to show itself. If reopening filled the list
    // again, the child count would exceed the expected one.
    Frames(30);
    EXPECT_EQ(static_cast<size_t>(grid->ChildCount()), expected);
}

TEST_F(DebugToolsInTheGameTest, TheLobbyPrizeListHasOnlyTheStandardPrizes) {
    // This must be set before the start, because the lobby test starts the game itself and nobody
    // is there to answer the privacy prompt.
    PrivacyPolicyManager::AnswerForThePlayer = true;
    GameBoot::Start();
    ASSERT_TRUE(FramesUntil([] {
        // The manager may not exist in the first frames, so the pointer is tested first. The
        // controller is part of the condition because the code below uses it unchecked.
        auto* scenes = ScenesManager::Instance();
        return scenes && !scenes->IsLoading() && scenes->IsLobby() && engine::Engine::FindObjectOfType<CheatPanelController>();
    }));
    Unlock();
    CheatPanelController* controller = Controller();
    controller->PrizesButton_OnClick();  // (greetings may still cover the lobby)
    auto* list = controller->debugPrizesView->GetComponentInChildren<ListPrizesDebug>();
    const size_t expected = 4 * GameContext::GameSettings()->StandardPrizes->Names().size();
    EXPECT_TRUE(FramesUntil([&] { return static_cast<size_t>(list->transform()->ChildCount()) == expected; }));
    // Reaching the count once doesn't prove the list is complete. After 60 more frames it must
    // still be the same, so room prizes added late would be noticed.
    Frames(60);
    EXPECT_EQ(static_cast<size_t>(list->transform()->ChildCount()), expected);
    EXPECT_EQ(engine::Engine::FindObjectOfType<DebugButtons>(true), nullptr);  // drop buttons are the rooms'
}

TEST_F(DebugToolsInTheGameTest, TheRoomsDropButtonsShowWithoutTheUnlockAndDrop) {
    ASSERT_TRUE(BootIntoRoom());
    LobbyDriver::CloseTutorialPopups();
    CheatPanelController* controller = Controller();
    ViewCoins* row = controller->debugCoinsView.Get();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->gameObject()->ActiveSelf());  // hidden at start
    CheatCode::Unlocked = false;                     // and shown without the unlock
    // Ctrl goes down before the key and comes up after it, so the key is seen with Ctrl held. The
    // frame between press and release lets the controller notice it. The same shortcut shows the
    // row and, pressed again, hides it.
    auto ctrlD = [&] {
        engine::Input::FeedKey(ConsoleError::LeftCtrl, true);
        engine::Input::FeedKey(CheatPanelController::DropButtonsKey, true);
        Frames(1);
        engine::Input::FeedKey(CheatPanelController::DropButtonsKey, false);
        engine::Input::FeedKey(ConsoleError::LeftCtrl, false);
        Frames(1);
    };
    ctrlD();
    ASSERT_TRUE(row->gameObject()->ActiveSelf());
    Frames(2);
    int showers = 0;
    auto got = Tollgrove::Manager::Collector::OnGotObject.Subscribe(
        [&](Tollgrove::Manager::Collector*, Tollgrove::Entity::Gift* gift) {
            if (gift && gift->Sort == Tollgrove::Enums::Sort::Shower) ++showers;
        });
    engine::Transform* shower = row->transform()->Find("SHOWER");
    ASSERT_NE(shower, nullptr);
    ASSERT_TRUE(Touch(shower->gameObject()));
    EXPECT_TRUE(FramesUntil([&] { return showers == 1; }));
    // A long press on the gold bar presents one on the table.
    auto bars = [] {
        int n = 0;
        // Entries of AllCoins can be null, so each one is tested before its sort is read.
        for (auto& ref : Player::Instance()->AllCoins)
            if (ref && ref->Sort == Tollgrove::Enums::Sort::Bar) ++n;
        return n;
    };
    int before = bars();
    ASSERT_TRUE(Touch(row->transform()->Find("GOLD BAR")->gameObject(), 1.2));
    EXPECT_TRUE(FramesUntil([&] { return bars() > before; }));
    ctrlD();
    EXPECT_FALSE(row->gameObject()->ActiveSelf());
}

TEST_F(DebugToolsInTheGameTest, AnIdleAdOfferWithoutAReadyVideoSaysSoOnTheTextPanel) {
    // The failure is set before the boot, so the first video the game tries to load already fails.
    engine::AdsSdk::Simulate().failLoad = "no fill";  // the ad network has nothing to play
    ASSERT_TRUE(BootIntoRoom());
    LobbyDriver::CloseTutorialPopups();
    DebugPanel* panel = DebugPanel::Instance();
    ASSERT_NE(panel, nullptr);
    // No touch for the idle time: the idle flow checks its video offer first.
    EXPECT_TRUE(FramesUntil([&] { return panel->Text().find("Offer coins_video ad don't ready") != std::string::npos; },
                            60 * 90));
}

TEST_F(DebugToolsInTheGameTest, TheAdTestSwitchesBetweenTheServerTheRunStartedWithAndTheDebugOne) {
    const std::string release = "http://127.0.0.1:9/";  // nothing answers: each switch just asks once
    // The address has to be in place before the boot, because the popup's way back leads to the
    // server the run started with.
    engine::CommandLine::Set("config-server", release);
    ASSERT_TRUE(BootIntoRoom());
    ResourcesManager* tags = ResourcesManager::Instance();
    auto* popup = dynamic_cast<TestAdPopup*>(PopupsManager::Instance()->Show(Tollgrove::Enums::PopupType::TestAd));
    ASSERT_NE(popup, nullptr);
    Frames(2);
    // The label names the server a click would switch to, not the current one, so "To Debug" means
    // the release server is in use.
    EXPECT_EQ(popup->ChangeConfigLabel(), "To Debug");
    popup->ChangeConfigButton_OnClick();
    EXPECT_EQ(tags->ConfigServer(), "");  // this build's debug server
    EXPECT_EQ(popup->ChangeConfigLabel(), "To Release");
    popup->ChangeConfigButton_OnClick();
    EXPECT_EQ(tags->ConfigServer(), release);
    EXPECT_EQ(popup->ChangeConfigLabel(), "To Debug");
    engine::CommandLine::Clear();
}

}  // namespace
