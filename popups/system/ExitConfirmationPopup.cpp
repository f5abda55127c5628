/*
 * Tells the player how many coins are still missing up to the regeneration limit and at what time
 * they will be there, and quits on Yes. Show refreshes the texts before the popup appears. Yes
 * only hides the popup; the quit itself waits for the Hided event.
 */
#include "popups/system/ExitConfirmationPopup.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "framework/SceneObjectUtility.h"
#include "framework/StringFormat.h"
#include "game_core/features/FeatureService.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/ui/UILabel.h"

void ExitConfirmationPopup::OnCreated() {
    AnimatorPopup::OnCreated();
    if (auto* button = YesButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickYesButton(); });
}

void ExitConfirmationPopup::Show() {
    InitializeMessages();
    AnimatorPopup::Show();
}

std::string ExitConfirmationPopup::AtText(const std::tm& time) {
    // Hours 0 and 12 both read as 12: hour 0 gives 12 AM, 12 gives 12 PM and 13 gives 01 PM.
    int hour12 = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "AT %02d:%02d:%02d %s", hour12, time.tm_min, time.tm_sec, time.tm_hour < 12 ? "AM" : "PM");
    return text;
}

// The player reads the time on the device's clock, so it is shown in local time.
std::string ExitConfirmationPopup::LocalAtText(long long unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // The reentrant form fills our own struct instead of a shared static one.
    localtime_r(&t, &local);
    return AtText(local);
}

// Below the regeneration limit only; at or above it the labels keep what they show.
void ExitConfirmationPopup::InitializeMessages() {
    const auto& settings = GameContext::GameSettings();
    Player* player = Player::Instance();
    if (!settings || !player) return;
    int limit = FeatureService::GetIntValue(FeatureType::RegenLimit);
    int coins = player->Coins();
    if (coins >= limit) return;
    int missing = limit - coins;
    // Widened before multiplying so the product is computed in long long. With 3 coins missing and
    // a GenerationOfflineTime of 600 this is 3 * 10 = 30 minutes, which adds 1800 seconds to the
    // current time below.
    long long minutes = static_cast<long long>(missing) * (settings->GenerationOfflineTime / 60);
    auto now = std::chrono::system_clock::now();
    long long at = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() + minutes * 60;
    if (auto* label = Message1.Get())
        label->SetText(StringFormat::Format(missing == 1 ? YOU_WILL_HAVE_COIN : YOU_WILL_HAVE_COINS, {missing}));
    if (auto* label = Message2.Get()) label->SetText(LocalAtText(at));
}

void ExitConfirmationPopup::OnClickYesButton() {
    // Subscribed before Hide(), so the quit cannot miss the event.
    quitOnHided_ = Hided().Subscribe([this](IPopup* sender, PopupType type) { OnAppQuit(sender, type); });
    Hide();
}

void ExitConfirmationPopup::OnAppQuit(IPopup*, PopupType) {
    quitOnHided_.Reset();
    engine::Application::Quit();
    engine::Log::Info("Application Quit");
}
