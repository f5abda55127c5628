#include "services/RatePopupController.h"

#include "framework/Logger.h"
#include "game_core/GameContext.h"
#include "game_core/GameSettings.h"
#include "game_core/Player.h"
#include "screens/XpProgressBar.h"
#include "services/Analytic.h"
#include "framework/MathUtility.h"

void RatePopupController::OnCreated() {
    levelChanged = XpProgressBar::ChangedLevel.Subscribe(
        [this](const std::shared_ptr<Tollgrove::Config::LevelUp>&, int, int) { CheckRatePopups(); });
}

void RatePopupController::OnDestroyed() {
    levelChanged.Reset();
    alive_.reset();
}

void RatePopupController::CheckRatePopups() {
    const auto& settings = GameContext::GameSettings();
    if (!player || !player->Info || !settings) return;
    const auto& statistic = player->Statistic();
    if (statistic.RateUsMissionComplete || player->Level() < statistic.RateUsPopupsLevel ||
        player->Level() < settings->RateLevel)
        return;
    if (!ShowRatePrompt) {
        Logger::LogError("No rate prompt can be shown");
        return;
    }
    // Each prompt's first answer counts; none after this controller is gone.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    ShowRatePrompt([this, answered, alive](bool rated) {
        if (*answered || alive.expired()) return;
        *answered = true;
        RateUsAllert_Finished(rated);
    });
}

void RatePopupController::RateUsAllert_Finished(bool missionComplete) {
    if (!player || !player->Info) return;
    auto& statistic = player->Statistic();
    if (missionComplete) {
        Analytic::SendEvent("rate_in_store_yes");
        statistic.RateUsMissionComplete = true;
    } else {
        Analytic::SendEvent("rate_in_store_no");
        const auto& settings = GameContext::GameSettings();
        statistic.RateUsPopupsLevel = MathUtility::AddClamped(player->Level(), settings ? settings->RateLevelFrequency : 0);
    }
    player->Save(true);
}
