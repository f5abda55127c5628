/*
 * Keeps the gold number in amounts_ and animates its changes. Hub events call OnAddGold and
 * OnRemoveGolds directly, while table messages collect in param_ and reach OnAddGold after a short
 * wait. A change is either written by UpdateLabel or played by percentOfScore towards the player's
 * balance. Enabling renews the subscriptions and rereads the player's gold.
 */
#include "screens/hud/GoldLabelController.h"

#include <string>

#include "game_core/economy/GameEventHandler.h"
#include "game_core/player/Player.h"
#include "platform/anim/Animator.h"
#include "screens/hud/PercentOfScoreLabelAnimator.h"
#include "screens/score/ScoreGoldMessage.h"
#include "framework/MathUtility.h"

void GoldLabelController::Awake() {
    // An empty Center leaves the earlier counter's target in place.
    if (Center.Get()) CenterOfButton = Center;
    anim_ = GetComponent<engine::Animator>();
}

// Center is set by the builder after creation; publish it once it is there.
void GoldLabelController::Start() {
    if (Center.Get()) CenterOfButton = Center;
}

void GoldLabelController::OnEnable() { Subscribe(); }

void GoldLabelController::Subscribe() {
    subscriptions_.Clear();
    subscriptions_ += ScoreGoldMessage::ScoreGoldMessageAnimationTrigger.Subscribe(
        [this](const ScoreGoldMessageAnimationTriggerParams& p) { ScoreGoldMessageAnimationTrigger(p); });
    subscriptions_ += GameEventHandler::AddGolds.Subscribe([this](int amount) { OnAddGold(amount); });
    subscriptions_ += GameEventHandler::RemoveGolds.Subscribe([this](int amount) { OnRemoveGolds(amount); });
    player_ = Player::Instance();
    if (Player* player = player_.Get()) {
        amounts_ = player->Gold();
        UpdateLabel();
    }
}

void GoldLabelController::OnDisable() { subscriptions_.Clear(); }
void GoldLabelController::OnDestroy() { subscriptions_.Clear(); }

void GoldLabelController::OnAddGold(int amount) {
    if (auto* anim = anim_.Get()) anim->SetTrigger(AddingGoldBarTrigger);
    amounts_ = MathUtility::AddClamped(amounts_, amount, 0);
    Player* player = player_.Get();
    // A single bar has nothing to count through, so it is written at once.
    if (amount < 2 || !player || !percentOfScore.Get()) {
        UpdateLabel();
        return;
    }
    // The player's gold already includes the bars: 12 after adding 5 counts from 7 to 12.
    percentOfScore->Play(MathUtility::AddClamped(player->Gold(), -static_cast<long long>(amount), 0), player->Gold());
}

void GoldLabelController::OnRemoveGolds(int amount) {
    amounts_ = MathUtility::AddClamped(amounts_, -static_cast<long long>(amount), 0);
    Player* player = player_.Get();
    if (!player || !percentOfScore.Get()) {
        UpdateLabel();
        return;
    }
    // A spend runs the other way: 12 left after spending 3 counts from 15 down to 12.
    percentOfScore->Play(MathUtility::AddClamped(player->Gold(), amount, 0), player->Gold());
}

void GoldLabelController::ScoreGoldMessageAnimationTrigger(const ScoreGoldMessageAnimationTriggerParams& param) {
    // A second arrival within the wait joins the first: the first routine adds both, the second
    // finds nothing pending.
    if (param_)
        param_->Amount += param.Amount;
    else
        param_ = param;
    // One bar at 0 s and two at 0.1 s give a single add of 3 at 0.15 s; the routine ending at 0.25
    // s does nothing.
    StartRoutine(AddPendingLater());
}

engine::Routine GoldLabelController::AddPendingLater() {
    co_await engine::WaitForSeconds(0.15);
    NeedToAddValue();
}

void GoldLabelController::NeedToAddValue() {
    if (!param_) return;
    int amount = param_->Amount;
    // The amount is copied out before the reset, and the slot is free before OnAddGold runs, so
    // the next arrival starts a new sum.
    param_.reset();
    OnAddGold(amount);
}

void GoldLabelController::AddGold(int amount) {
    amounts_ = MathUtility::AddClamped(amounts_, amount, 0);
    UpdateLabel();
}

void GoldLabelController::UpdateLabel() {
    if (auto* label = uiLabel.Get()) label->SetText(std::to_string(amounts_));
}
