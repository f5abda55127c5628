// The rate prompt in a room, through the level watcher that hosts its controller and the popup
// manager that shows it.
#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "framework/startup/ScenesManager.h"
#include "framework_startup/StartupFixture.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RunReport.h"
#include "popups/PopupsManager.h"
#include "screens/hud/XpProgressBar.h"
#include "services/PrivacyPolicyManager.h"
#include "services/RaterPopup.h"
#include "support/LobbyDriver.h"

namespace {

using PopupType = Tollgrove::Enums::PopupType;

class RatePromptInTheGameTest : public StartupFixture {
protected:
    void TearDown() override {
        PrivacyPolicyManager::AnswerForThePlayer = false;
        engine::RunReport::Clear();
        StartupFixture::TearDown();
    }
    static int Prompts() {
        int n = 0;
        for (auto* popup : engine::Engine::FindObjectsOfType<RaterPopup>())
            if (popup->IsShowing() || PopupsManager::Instance()->HasPopupInQueueOrScreen(PopupType::Rater)) ++n;
        return n;
    }
};

TEST_F(RatePromptInTheGameTest, OnePromptAtATimeAndANoMovesTheNextOneOn) {
    ASSERT_TRUE(BootIntoRoom());
    Player& player = *Player::Instance();
    const int rateLevel = GameContext::GameSettings()->RateLevel;
    const int frequency = GameContext::GameSettings()->RateLevelFrequency;
    PopupsManager* popups = PopupsManager::Instance();

    XpProgressBar::RiseChangedLevel(rateLevel - 1);
    Frames(2);
    EXPECT_FALSE(popups->HasPopupInQueueOrScreen(PopupType::Rater));
    XpProgressBar::RiseChangedLevel(rateLevel);
    XpProgressBar::RiseChangedLevel(rateLevel + 1);  // while the first one waits: no second prompt
    ASSERT_TRUE(FramesUntil([] { return engine::Engine::FindObjectOfType<RaterPopup>() != nullptr; }));
    Frames(60);
    auto prompts = engine::Engine::FindObjectsOfType<RaterPopup>();
    ASSERT_EQ(prompts.size(), 1u);
    RaterPopup* prompt = prompts[0];
    // The level-up popups of those levels come first in the queue: the player closes them.
    ASSERT_TRUE(FramesUntil([prompt, popups] {
        for (auto* shown : popups->OnScreen())
            if (shown != prompt && !dynamic_cast<AnimatorPopup*>(shown)->IsHiding()) shown->Hide();
        return prompt->IsShowing();
    }));

    prompt->NoDontLikeButton->onClick.Execute();
    EXPECT_TRUE(prompt->contactPage->ActiveSelf());
    prompt->ContactNoThanksButton->onClick.Execute();
    EXPECT_EQ(player.Statistic().RateUsPopupsLevel, rateLevel + 1 + frequency);
    EXPECT_FALSE(player.Statistic().RateUsMissionComplete);
    // Answered: the controller no longer listens to that prompt, and a qualifying level asks again.
    prompt->Finished.Raise(true);
    EXPECT_FALSE(player.Statistic().RateUsMissionComplete);
    Frames(60);
    XpProgressBar::RiseChangedLevel(rateLevel + 1 + frequency);
    ASSERT_TRUE(FramesUntil([popups] { return popups->HasPopupInQueueOrScreen(PopupType::Rater); }));
}

}  // namespace
