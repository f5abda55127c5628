/*
 * Sums coin gains into a "+amount" bubble and decides how long it stays. Change reduces the event
 * to three values and starts ChangeRoutine, which picks a path from the source, the hide timer and
 * showAmount_. Timed paths end in HideTimer, the others wait for the combo-break event, and both
 * finish in PlayHideAmount. Several routines can overlap, and they share amount_, showAmount_ and
 * hideTimer_.
 */
#include "screens/hud/CoinAmountSwitcher.h"

#include <string>

#include "framework/Utiltity/AnimatorUtility.h"
#include "game_core/economy/AddedCoinsParams.h"
#include "game_core/catalog/Category.h"
#include "game_core/catalog/SortUtility.h"
#include "game_core/table/coins/SequenceCoin.h"
#include "platform/anim/Animator.h"
#include "framework/MathUtility.h"

using Utiltity::AnimatorUtility;

void CoinAmountSwitcher::Awake() {
    amount_ = 0;
    showAmount_ = false;
    InitializeComponents();
}

void CoinAmountSwitcher::InitializeComponents() {
    if (!anim.Get()) anim = GetComponentInParent<engine::Animator>();
}

void CoinAmountSwitcher::OnEnable() {
    combo_ = Tollgrove::Logics::SequenceCoin::ComboWasBreaked.Subscribe([this] { ComboWasBreaked(); });
}
void CoinAmountSwitcher::OnDisable() { combo_.Reset(); }
void CoinAmountSwitcher::OnDestroy() { combo_.Reset(); }

void CoinAmountSwitcher::ResetAnimation() {
    InitializeComponents();
    if (auto* a = anim.Get()) a->Play(EmptyAnimation, 0, 0.0f);
}

bool CoinAmountSwitcher::Playing(const char* state) const { return AnimatorUtility::IsPlaying(anim.Get(), state, 0); }

void CoinAmountSwitcher::TriggerShow() {
    showAmount_ = true;
    if (auto* a = anim.Get()) a->SetTrigger(ShowAmountTrigger);
}

void CoinAmountSwitcher::UpdateUI(int coins) {
    amount_ = MathUtility::AddClamped(amount_, coins, 0);
    if (auto* label = FirstLabel.Get()) label->SetText(std::string(Plus) + std::to_string(amount_));
}

void CoinAmountSwitcher::PlayHideAmount() {
    // A combo break after the timer has already hidden the bubble stops here, so the hide trigger
    // is not set twice.
    if (!showAmount_) return;
    // Only the sum is cleared; the label keeps its old text while it fades out.
    amount_ = 0;
    StopHideTimer();
    if (auto* a = anim.Get()) a->SetTrigger(HideAmountTrigger);
    showAmount_ = false;
}

void CoinAmountSwitcher::StopHideTimer() {
    if (hideTimer_.IsRunning()) StopRoutine(hideTimer_);
    hideTimer_ = {};
}

void CoinAmountSwitcher::StartHideTimer() {
    StopHideTimer();
    hideTimer_ = StartRoutine(HideTimer());
}

engine::Routine CoinAmountSwitcher::HideTimer() {
    co_await AnimatorUtility::WaitWhilePlaing(anim, ShowAmountTrigger, 0);
    co_await engine::WaitForSeconds(3);
    // The handle is cleared first, or PlayHideAmount would stop the very routine that is calling
    // it.
    hideTimer_ = {};
    PlayHideAmount();
}

void CoinAmountSwitcher::Change(const AddedCoinsParams& param) {
    const auto* entity = param.Entity.Get();
    // A gain without an entity counts as a plain one.
    bool prizeOrSpecial = entity && (Tollgrove::Entity::Category::IsPrize(entity->Category) ||
                                     SortUtility::IsSpecialCoin(entity->Sort));
    StartRoutine(ChangeRoutine(param.Coins, static_cast<int>(param.Source), prizeOrSpecial));
}

void CoinAmountSwitcher::ClosingStep(int coins) {
    // A hide began meanwhile: show again before adding.
    if (Playing(HideAmountTrigger) && !showAmount_) TriggerShow();
    UpdateUI(coins);
}

engine::Routine CoinAmountSwitcher::ChangeRoutine(int coins, int sourceValue, bool prizeOrSpecial) {
    auto source = static_cast<SourceNewCoins>(sourceValue);
    if (source == SourceNewCoins::ElapsedTime) {
        if (showAmount_ || Playing(HideAmountTrigger)) co_return;  // a busy bubble ignores regeneration
        UpdateUI(coins);
        TriggerShow();
        // The animator needs a frame to take up the trigger; a timer started at once could find
        // the show state not yet playing and skip that wait.
        co_await engine::NextFrame();
        StartHideTimer();
        co_return;
    }
    if (prizeOrSpecial) {
        // The running timer is left alone: +5 becomes +15 after a gain of 10, and still hides at
        // the time set by the first gain.
        if (showAmount_) {
            UpdateUI(coins);
            co_return;
        }
        TriggerShow();
        co_await engine::NextFrame();
        StartHideTimer();
        UpdateUI(coins);
        co_return;
    }
    if (hideTimer_.IsRunning()) {
        // A plain gain over a timed bubble starts a new sum that waits for the combo break.
        amount_ = 0;
        // With +10 on the timer, 3 plain coins show as +3, not +13, and no timer runs any more.
        StopHideTimer();
        if (auto* a = anim.Get()) a->SetTrigger(ShowAmountTrigger);
        co_await engine::NextFrame();
        ClosingStep(coins);
        co_return;
    }
    if (showAmount_) {
        ClosingStep(coins);
        co_return;
    }
    TriggerShow();
    co_await engine::NextFrame();
    // These two sources get a timer; other gains stay up until the combo breaks.
    if (source == SourceNewCoins::Reward || source == SourceNewCoins::CheatPanel) StartHideTimer();
    ClosingStep(coins);
}
