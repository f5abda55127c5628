/*
 * Exercises the developer tools on a running game core: the tap code that unlocks the debug
 * buttons, the cheat panel that changes the player, the text and console panels, and the ad test
 * popup. An unlock travels two ways, through the static CheatCode::Unlocked flag and the
 * DebugButtonsUnlocked event, and the controllers need both. The flag outlives the objects, so the
 * tests that depend on it set it to false first. Popups and new objects take some frames to
 * settle, which is why the checks follow calls to Frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/GameCoreFixture.h"
#include "game_core/economy/GameEventHandler.h"
#include "platform/core/Log.h"
#include "platform/engine/Templates.h"
#include "platform/ui/UIButton.h"
#include "popups/PopupTemplates.h"
#include "popups/PopupsManager.h"
#include "services/analytics/Analytic.h"
#include "services/debug/CheatCode.h"
#include "services/debug/CheatPanel.h"
#include "services/debug/CheatPanelController.h"
#include "services/debug/ConsoleError.h"
#include "services/debug/DebugPanel.h"
#include "services/debug/DebugTools.h"
#include "services/debug/TestAdPopup.h"
#include "support/RecordingAnalytic.h"

namespace {

using PopupType = Tollgrove::Enums::PopupType;
// The ten entries that unlock the tools, in the order they must be tapped.
const std::vector<int> kCode = {1, 3, 2, 4, 4, 2, 3, 1, 1, 4};

class DebugToolsTest : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        // The settings, flow and player are set up before the popup manager and the debug
        // templates, and the last frame lets the new objects settle before a test uses them.
        Install(SettingsJson());
        InstallFlow();
        player = CreatePlayer();
        PopupTemplates::CreateManager();
        DebugTools::RegisterTemplates();
        Frames(1);
    }
    // Not owned here: the fixture keeps the pointer for reading and does not delete the player.
    Player* player = nullptr;
};

TEST_F(DebugToolsTest, TheTapCodeUnlocksOnlyWithoutAPauseOfTwoSeconds) {
    ASSERT_TRUE(DebugTools::Built);  // developer builds carry the tools
    // The rows close in on the limit: waiting 1.9 s after the fifth tap (index 4) still unlocks,
    // waiting 2.0 s at the same place does not.
    struct Case {
        const char* what;
        int pauseAfter;      // index of the tap after which the player waits, -1 none
        double pause;        // seconds
        bool extraTapFirst;  // one tap too many before the code
        bool unlocks;
    } cases[] = {
        {"in one go", -1, 0, false, true},
        {"1.9 s gaps", 4, 1.9, false, true},
        {"a 2 s pause inside", 4, 2.0, false, false},
        {"a 3 s pause inside", 7, 3.0, false, false},
        {"an extra tap in front", -1, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is static and the row before leaves it true, so it has to be cleared for each
        // row.
        CheatCode::Unlocked = false;
        auto* object = engine::GameObject::Create("CheatCode");
        auto* code = object->AddComponent<CheatCode>();
        int unlocks = 0;
        auto sub = CheatCode::DebugButtonsUnlocked.Subscribe([&] { ++unlocks; });
        Frames(1);
        // A stray tap counts as an entry, so the ten correct ones after it no longer match the
        // code from its start.
        if (c.extraTapFirst) code->OnClickSound();
        for (size_t i = 0; i < kCode.size(); ++i) {
            code->Add(kCode[i]);
            Frames(1);
            if (static_cast<int>(i) == c.pauseAfter) Seconds(c.pause);
        }
        Frames(2);
        EXPECT_EQ(CheatCode::Unlocked, c.unlocks);
        // Read before the second attempt below, which can raise the event again.
        EXPECT_EQ(unlocks, c.unlocks ? 1 : 0);
        if (c.unlocks) {
            EXPECT_TRUE(PopupsManager::Instance()->HasPopupInQueueOrScreen(PopupType::MessageDefault));
        }
        // After a pause, a fresh attempt always works.
        Seconds(2.5);
        // All ten entries arrive within one frame here, and that is accepted too. For the rows
        // that failed, this shows that the pause cleared their broken attempt.
        for (int v : kCode) code->Add(v);
        Frames(1);
        EXPECT_TRUE(CheatCode::Unlocked);
        // Removes this row's object, and the frame lets that take effect before the next row
        // creates its own.
        engine::Destroy(object);
        Frames(1);
    }
}

TEST_F(DebugToolsTest, TheDebugButtonsEnableOnUnlockAlsoInALaterScene) {
    CheatCode::Unlocked = false;
    auto* controller = engine::Templates::Instantiate(DebugTools::SceneTemplateName)->GetComponent<CheatPanelController>();
    ASSERT_NE(controller, nullptr);
    engine::UIButton* cheats = controller->cheatPanelButton.Get();
    ASSERT_NE(cheats, nullptr);
    EXPECT_FALSE(controller->ButtonsEnabled());
    EXPECT_FALSE(cheats->gameObject()->ActiveSelf());
    EXPECT_FALSE(controller->prizesButton->gameObject()->ActiveSelf());
    // Calls the handler directly, past the inactive button, to show that it refuses on its own
    // while the tools are locked.
    controller->CheatPanelButton_OnClick();
    Frames(2);
    EXPECT_FALSE(PopupsManager::Instance()->HasPopupInQueueOrScreen(PopupType::CheatPanel));
    // Setting the flag alone does not tell a controller that already exists; the event does that.
    CheatCode::Unlocked = true;
    CheatCode::DebugButtonsUnlocked.Raise();
    EXPECT_TRUE(controller->ButtonsEnabled());
    EXPECT_TRUE(cheats->gameObject()->ActiveSelf());
    EXPECT_TRUE(controller->prizesButton->gameObject()->ActiveSelf());
    // Created after the event was raised, so this controller can learn of the unlock from the flag
    // alone.
    auto* later = engine::Templates::Instantiate(DebugTools::SceneTemplateName)->GetComponent<CheatPanelController>();
    EXPECT_TRUE(later->ButtonsEnabled());
    EXPECT_TRUE(later->cheatPanelButton->gameObject()->ActiveSelf());
    // Goes through the button this time, which also checks that its click is connected to the
    // handler.
    cheats->onClick.Execute();
    Frames(2);
    EXPECT_TRUE(PopupsManager::Instance()->HasPopupInQueueOrScreen(PopupType::CheatPanel));
    engine::GameObject* counter = controller->fpsCounter.Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->ActiveSelf());
    // The counter starts hidden and follows the value sent with the event.
    CheatPanel::FpsChecked.Raise(true);
    EXPECT_TRUE(counter->ActiveSelf());
    CheatPanel::FpsChecked.Raise(false);
    EXPECT_FALSE(counter->ActiveSelf());
}

TEST_F(DebugToolsTest, TheCheatPanelAppliesItsInputsWhenItCloses) {
    auto analytics = std::make_shared<test::RecordingAnalytic>();
    Analytic::StartApplication({analytics});
    std::vector<int> hudCoins, hudGolds;
    engine::SubscriptionSet subs;
    subs += GameEventHandler::AddedCoins.Subscribe([&](const AddedCoinsParams& p) { hudCoins.push_back(p.Coins); });
    subs += GameEventHandler::AddGolds.Subscribe([&](int n) { hudGolds.push_back(n); });
    // All rows use one player, so each starts from the result of the row before. Gold goes 5, 25,
    // 10, 10, and the HUD gets the changes: 25 - 5 = 20, then 10 - 25 = -15. The first row raises
    // both coins and gold but expects a single acquisition report.
    struct Case {
        const char* coins;
        const char* golds;
        const char* bottles;
        int expectCoins, expectGolds, expectBottles;
        std::vector<int> hudCoins, hudGolds;
        size_t acquisitions;
    } cases[] = {
        {"500", "25", "abc", 500, 25, 2, {500}, {20}, 1},  // from 5 gold bars to 25; bottles don't read
        {"0", "10", "-4", 500, 10, 2, {}, {-15}, 0},       // 0 and negatives are ignored; gold down: no report
        {"500", "10", "7", 500, 10, 7, {}, {}, 0},         // unchanged values do nothing
    };
    PopupsManager* popups = PopupsManager::Instance();
    bool fpsOn = false;  // the switch keeps its state from one showing to the next
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // The switch is clicked once per row, so the rows expect on, off, on.
        fpsOn = !fpsOn;
        hudCoins.clear();
        hudGolds.clear();
        analytics->calls.clear();
        auto* panel = dynamic_cast<CheatPanel*>(popups->Spawn(PopupType::CheatPanel));
        ASSERT_NE(panel, nullptr);
        popups->ShowOnTop(panel, false);
        // Gives the panel time to open and fill its inputs from the player. Values typed earlier
        // could be overwritten by that.
        Frames(30);
        EXPECT_EQ(panel->CoinsInput, std::to_string(player->Coins()));
        panel->CoinsInput = c.coins;
        panel->GoldsInput = c.golds;
        panel->BottlesInput = c.bottles;
        // Starts at -1, so an event that did not arrive differs from both on and off.
        int fps = -1;
        auto fpsSub = CheatPanel::FpsChecked.Subscribe([&](bool on) { fps = on; });
        panel->OnClickFpsQuality();
        // Closing is what applies the inputs, so the player is checked after the frames that let
        // it finish.
        panel->Hide();
        Frames(60);
        EXPECT_EQ(player->Coins(), c.expectCoins);
        EXPECT_EQ(player->Gold(), c.expectGolds);
        EXPECT_EQ(player->Bottles(), c.expectBottles);
        EXPECT_EQ(hudCoins, c.hudCoins);
        EXPECT_EQ(hudGolds, c.hudGolds);
        EXPECT_EQ(analytics->Calls("ItemAcquired").size(), c.acquisitions);
        EXPECT_EQ(fps, fpsOn ? 1 : 0);
    }
}

TEST_F(DebugToolsTest, TheTextPanelKeepsTheLastTwentyAndTheConsoleIsCapped) {
    auto* tools = engine::Templates::Instantiate(DebugTools::TemplateName);
    Frames(1);
    // One message more than the panel keeps, so "m1" must drop out and the text begin with "m2".
    for (int i = 1; i <= 21; ++i) DebugPanel::Print("m" + std::to_string(i), DebugPanelGroup::Offers);
    std::string text = tools->GetComponent<DebugPanel>()->Text();
    // A search backwards from position 0 can match just at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(text.rfind("m2\nm3\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nm21\n"), std::string::npos);
    // The line break in the pattern keeps "m10" to "m19" from counting as "m1".
    EXPECT_EQ(text.find("m1\n"), std::string::npos);

    auto* console = tools->GetComponent<ConsoleError>();
    EXPECT_FALSE(console->Shown());  // the content's value, inverted at start
    engine::Log::Warning("first line");
    EXPECT_NE(console->Output().find("Warning: first line\n"), std::string::npos);
    // Each line is over 50 characters, so 2000 of them come to more than 100,000, enough to push
    // out the first line.
    for (int i = 0; i < 2000; ++i) engine::Log::Info("line " + std::to_string(i) + std::string(40, '.'));
    std::string output = console->Output();
    EXPECT_LE(output.size(), ConsoleError::kMaxText);
    EXPECT_EQ(output.find("first line"), std::string::npos);
    EXPECT_EQ(output.rfind("Log: line ", 0), 0u);  // whole lines only
    EXPECT_NE(output.find("line 1999"), std::string::npos);
    // Switches the console from the hidden state checked above to shown.
    console->ShowHideConsole();
    EXPECT_TRUE(console->Shown());
}

TEST_F(DebugToolsTest, TheAdTestPopupRebuildsItsRowsAtEveryShowing) {
    PopupsManager* popups = PopupsManager::Instance();
    // Two rounds, because rows left over from an earlier showing could appear in the second at the
    // earliest.
    for (int showing = 0; showing < 2; ++showing) {
        auto* popup = dynamic_cast<TestAdPopup*>(popups->Show(PopupType::TestAd));
        ASSERT_NE(popup, nullptr);
        Frames(2);
        // No offers manager here: no providers, and never the rows of an earlier showing.
        EXPECT_TRUE(popup->Providers().empty());
        EXPECT_EQ(popup->ChangeConfigLabel(), "To Release");  // both servers empty in this build
        popup->Hide();
        // Lets the popup finish closing before the next round shows it again.
        Frames(60);
    }
}

}  // namespace
