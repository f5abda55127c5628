// The testers' tools through the game's own start-up: they live with the managers, and the ad test
// popup lists the offers manager's providers afresh at every showing.
#include <gtest/gtest.h>

#include "framework/GameBoot.h"
#include "framework/ScenesManager.h"
#include "framework_startup/StartupFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RunReport.h"
#include "offers/OffersManager.h"
#include "popups/PopupsManager.h"
#include "popups/SettingsPopup.h"
#include "game_core/table/Collector.h"
#include "game_core/table/Gift.h"
#include "services/CheatCode.h"
#include "services/DebugButton.h"
#include "services/CheatPanelController.h"
#include "services/ConsoleError.h"
#include "services/PrivacyPolicyManager.h"
#include "services/TestAdPopup.h"

namespace {

class DebugToolsInTheGameTest : public StartupFixture {
protected:
    void TearDown() override {
        PrivacyPolicyManager::AnswerForThePlayer = false;
        engine::RunReport::Clear();
        StartupFixture::TearDown();
    }
};

TEST_F(DebugToolsInTheGameTest, ToolsLiveWithTheManagersAndTheAdTestListsEveryProviderOnce) {
    ASSERT_TRUE(BootIntoRoom());
    EXPECT_EQ(engine::Engine::FindObjectsOfType<ConsoleError>().size(), 1u);
    EXPECT_EQ(engine::Engine::FindObjectsOfType<CheatPanelController>().size(), 1u);
    PopupsManager* popups = PopupsManager::Instance();
    size_t rows = 0;
    for (int showing = 0; showing < 2; ++showing) {
        auto* popup = dynamic_cast<TestAdPopup*>(popups->Show(Tollgrove::Enums::PopupType::TestAd));
        ASSERT_NE(popup, nullptr);
        Frames(2);
        // A build without an ads id has no ad network: the popup then lists none.
        EXPECT_EQ(popup->Providers().size(), OffersManager::Instance()->AdProvidersWithoutTimeFilters().size());
        size_t now = 0;
        for (const auto& view : popup->Providers()) now += view->checkers.size();
        if (showing == 1) {
            EXPECT_EQ(now, rows);
        }
        rows = now;
        popup->Hide();
        Frames(60);
    }
}

TEST_F(DebugToolsInTheGameTest, TheSettingsSwitchesCarryTheTapCode) {
    ASSERT_TRUE(BootIntoRoom());
    CheatCode::Unlocked = false;
    auto* settings = dynamic_cast<SettingsPopup*>(PopupsManager::Instance()->Show(Tollgrove::Enums::PopupType::Settings));
    ASSERT_NE(settings, nullptr);
    Frames(30);
    engine::UIButton* switches[] = {settings->soundFxButton.Get(), settings->musicButton.Get(),
                                    settings->vibrationButton.Get(), settings->notifications.Get()};
    for (int tap : {1, 3, 2, 4, 4, 2, 3, 1, 1, 4}) {
        switches[tap - 1]->onClick.Execute();
        Frames(2);
    }
    Frames(2);
    EXPECT_TRUE(CheatCode::Unlocked);
    EXPECT_TRUE(engine::Engine::FindObjectOfType<CheatPanelController>()->ButtonsEnabled());
}

TEST_F(DebugToolsInTheGameTest, ADebugDropFallsIntoTheCollectorAndIsPaidOut) {
    ASSERT_TRUE(BootIntoRoom());
    int collected = 0;
    auto got = Tollgrove::Manager::Collector::OnGotObject.Subscribe(
        [&](Tollgrove::Manager::Collector*, Tollgrove::Entity::Gift* gift) {
            if (gift && gift->Sort == Tollgrove::Enums::Sort::Shower) ++collected;
        });
    DebugButton::DropIntoCollector("Coin", Tollgrove::Enums::Sort::Shower);
    EXPECT_TRUE(FramesUntil([&] { return collected == 1; }));
}

}  // namespace
