/*
 * Counts down to a regenerated coin in unscaled time and announces it through AddedCounsByTime;
 * this code does not change the balance itself. Update drives two clocks: a quarter-second one
 * that repeats middleValue_ to OnRefreshTime, and a one-second one that moves duration_ and the
 * label.
 */
#include "game_core/table/NextInTimer.h"

#include "framework/Utiltity/EventUtility.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/features/FeatureService.h"
#include "game_core/player/Player.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"

namespace {
double now() { return engine::Time::UnscaledTime(); }
int nextInCoin() { return FeatureService::GetIntValue(FeatureType::NextInCoin); }
}  // namespace

void NextInTimer::Awake() { uiLabel_ = GetComponent<engine::UILabel>(); }

void NextInTimer::Start() {
    // One more than the feature's value because OneSecondStep subtracts before it shows: with 30,
    // this sets 31 and the first step, made by Start itself, shows 30.
    duration_ = nextInCoin() + 1;
    player_ = Player::Instance();
    middleValue_ = CanRegenCoin() ? duration_ : -1;
    RefreshTime();
    OneSecondStep();
    lastRefreshTime_ = lastOneSecondTick_ = now();
}

bool NextInTimer::CanRegenCoin() const {
    Player* player = player_.Get() ? player_.Get() : Player::Instance();
    return player && player->Coins() < FeatureService::GetIntValue(FeatureType::RegenLimit);
}

void NextInTimer::RefreshTime() { Utiltity::EventUtility::Rise(OnRefreshTime, middleValue_); }

void NextInTimer::SetTimer() { duration_ = nextInCoin() + 1; }

void NextInTimer::Update() {
    double t = now();
    if (t - lastRefreshTime_ > 0.25) {
        RefreshTime();
        lastRefreshTime_ = t;
    }
    if (t - lastOneSecondTick_ > 1.0) {
        OneSecondStep();
        lastOneSecondTick_ = t;
    }
}

void NextInTimer::OneSecondStep() {
    if (!CanRegenCoin()) {
        // At the limit the count is rewound, so a later drop below it starts a full wait.
        duration_ = nextInCoin() + 1;
        middleValue_ = -1;
        UpdateLabel();
        return;
    }
    duration_ -= 1;
    middleValue_ = duration_;
    if (duration_ == 2) AudioManager::PlaySound(COINS_COUNTER_REGEN_CHANGE, 1.0f);
    // Drawn before the reset below, so the label reaches 00; with a value of 30 the next step then
    // shows 30 again.
    UpdateLabel();
    if (duration_ <= 0) {
        Utiltity::EventUtility::Rise(AddedCounsByTime, 1);
        duration_ = nextInCoin() + 1;
    }
}

void NextInTimer::UpdateLabel() {
    if (!uiLabel_) return;
    if (CanRegenCoin()) {
        std::string count = std::to_string(duration_);
        if (count.size() < 2) count.insert(count.begin(), 2 - count.size(), ZERO);
        uiLabel_->SetText("Next coin in " + count);
    } else if (!uiLabel_->Text().empty()) {
        uiLabel_->SetText("");
    }
}
