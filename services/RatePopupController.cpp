/*
 * Decides on each level change whether to ask for a rating, and stores the answer in the player's
 * statistic. CheckRatePopups tests the conditions and shows the prompt, either through the
 * replacement function or as a popup; both ways end in RateUsAllert_Finished. pending_ spans the
 * time between the two and keeps a second prompt from being added.
 */
#include "services/RatePopupController.h"

#include "framework/log/Logger.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "screens/hud/XpProgressBar.h"
#include "popups/PopupsManager.h"
#include "services/analytics/Analytic.h"
#include "framework/MathUtility.h"
#include "services/RaterPopup.h"

void RatePopupController::OnCreated() {
    levelChanged = XpProgressBar::ChangedLevel.Subscribe(
        [this](const std::shared_ptr<Tollgrove::Config::LevelUp>&, int, int) { CheckRatePopups(); });
}

void RatePopupController::OnDestroyed() {
    levelChanged.Reset();
    popupFinished.Reset();
    alive_.reset();
}

void RatePopupController::CheckRatePopups() {
    const auto& settings = GameContext::GameSettings();
    if (!player || !player->Info || !settings) return;
    const auto& statistic = player->Statistic();
    // Both limits must be reached. With RateLevel 5 and RateUsPopupsLevel 12 after a "no", level
    // 11 shows nothing and level 12 asks again.
    if (statistic.RateUsMissionComplete || player->Level() < statistic.RateUsPopupsLevel ||
        player->Level() < settings->RateLevel)
        return;
    // One prompt at a time: level changes while one waits add none.
    if (pending_ && !ShowRatePrompt && !popup.Get()) pending_ = false;  // its popup went without an answer
    if (pending_) return;
    if (ShowRatePrompt) {
        // Each prompt's first answer counts; none after this controller is gone.
        auto answered = std::make_shared<bool>(false);
        // A weak reference, so that a late answer can tell that OnDestroyed has released alive_
        // and leaves this alone.
        std::weak_ptr<bool> alive = alive_;
        // Set before the call, because the prompt may answer inside it; set afterwards, it would
        // stay true with no prompt open.
        pending_ = true;
        ShowRatePrompt([this, answered, alive](bool rated) {
            if (*answered || alive.expired()) return;
            *answered = true;
            RateUsAllert_Finished(rated);
        });
        return;
    }
    auto* popups = PopupsManager::Instance();
    auto* prompt = popups ? dynamic_cast<RaterPopup*>(popups->Spawn(Tollgrove::Enums::PopupType::Rater)) : nullptr;
    if (!prompt) {
        Logger::LogError("No rate prompt can be shown");
        return;
    }
    popup = prompt;
    pending_ = true;
    popupFinished = prompt->Finished.Subscribe([this](bool rated) { RateUsAllert_Finished(rated); });
    popups->ShowOnTop(prompt, true);
}

void RatePopupController::RateUsAllert_Finished(bool missionComplete) {
    // The prompt's state is cleared before the player is checked, so a missing player can't block
    // later prompts.
    popupFinished.Reset();
    popup.Reset();
    pending_ = false;
    if (!player || !player->Info) return;
    auto& statistic = player->Statistic();
    if (missionComplete) {
        Analytic::SendEvent("rate_in_store_yes");
        statistic.RateUsMissionComplete = true;
    } else {
        Analytic::SendEvent("rate_in_store_no");
        const auto& settings = GameContext::GameSettings();
        // The next limit counts from the present level: a "no" at level 12 with a frequency of 5
        // gives 17. The clamped sum keeps a huge frequency from overflowing.
        statistic.RateUsPopupsLevel = MathUtility::AddClamped(player->Level(), settings ? settings->RateLevelFrequency : 0);
    }
    player->Save(true);
}
