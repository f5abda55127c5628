/*
 * Holds the counter's own balance in coins_ and chooses between writing it at once and counting up
 * to it. OnEnable subscribes and rereads the player's balance, so changes missed while disabled
 * are caught up. Removals and gains of at most one coin go straight to the label. Larger gains
 * give percentOfScoreLabel a start and an end and play the clip that moves the number between
 * them.
 */
#include "screens/hud/CoinLabelController.h"

#include <algorithm>
#include <string>

#include "game_core/economy/AddedCoinsParams.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/player/Player.h"
#include "platform/anim/Animator.h"
#include "screens/hud/PercentOfScoreLabel.h"
#include "framework/MathUtility.h"

void CoinLabelController::OnEnable() {
    // Clearing first keeps a repeated enable from handling each event twice.
    subscriptions_.Clear();
    subscriptions_ += GameEventHandler::AddedCoins.Subscribe([this](const AddedCoinsParams& p) { GameEventHandler_AddedCoins(p); });
    subscriptions_ += GameEventHandler::OnRemovedCoins.Subscribe([this](int n) { RemovedCoins(n); });
    player_ = Player::Instance();
    if (Player* player = player_.Get()) SetCoinsAndUpdateUI(player->Coins());
}

void CoinLabelController::OnDisable() { subscriptions_.Clear(); }
void CoinLabelController::OnDestroy() { subscriptions_.Clear(); }

void CoinLabelController::GameEventHandler_AddedCoins(const AddedCoinsParams& param) {
    Player* player = player_.Get();
    // Without a player there is no balance to count towards, so that case is written directly too.
    if (param.Coins <= 1 || !player) {
        coins_ = param.Source == SourceNewCoins::CheatPanel ? param.Coins : MathUtility::AddClamped(coins_, param.Coins, 0);
        UpdateUI();
        return;
    }
    coins_ = player->Coins();
    PercentOfScoreLabel* count = percentOfScoreLabel.Get();
    if (!count) {  // no count-up on this counter: show the balance
        UpdateUI();
        return;
    }
    // The count clip keeps this component enabled, so enabled means that a count is still running.
    if (count->Enabled()) {
        StartRoutine(RestartCount());
        return;
    }
    // The player's balance is taken to include the gain already: 150 after a gain of 50 counts
    // from 100 to 150.
    count->SetStartScore(MathUtility::AddClamped(player->Coins(), -static_cast<long long>(param.Coins), 0));
    count->SetEndScore(player->Coins());
    if (auto* a = anim.Get()) a->Play(INCREMENT_ANIMATION, 0, 0.0f);
    AudioManager::PlaySound("Coins_Counter_Change", 1.0f);
}

engine::Routine CoinLabelController::RestartCount() {
    if (auto* a = anim.Get()) a->Play(EMPTY_ANIMATION, 0, 0.0f);
    // The empty state gets one frame before the count starts over.
    co_await engine::NextFrame();
    PercentOfScoreLabel* count = percentOfScoreLabel.Get();
    Player* player = player_.Get();
    if (!count || !player) co_return;
    // A count from 100 to 150 caught at 130 by 20 more coins goes on from 130 to 170.
    count->SetStartScore(count->CurrentScore());
    count->SetEndScore(player->Coins());
    if (auto* a = anim.Get()) a->Play(INCREMENT_ANIMATION, 0, 0.0f);
}

void CoinLabelController::RemovedCoins(int amount) {
    coins_ = MathUtility::AddClamped(coins_, -static_cast<long long>(amount), 0);
    UpdateUI();
}

void CoinLabelController::AddCoin(int amount) {
    coins_ = MathUtility::AddClamped(coins_, amount, 0);
    UpdateUI();
}

void CoinLabelController::SetCoinsAndUpdateUI(int value) {
    coins_ = value;
    UpdateUI();
}

void CoinLabelController::UpdateUI() {
    if (auto* l = label.Get()) l->SetText(std::to_string(coins_));
}
