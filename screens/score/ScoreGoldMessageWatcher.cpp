/*
 * Listens for dropped gold, has a message created for each drop and aims it at the gold counter's
 * button.
 */
#include "screens/score/ScoreGoldMessageWatcher.h"

#include "framework/Utiltity/EventUtility.h"
#include "game_core/table/prizes/GoldBar.h"
#include "screens/hud/GoldLabelController.h"
#include "screens/score/ScoreGoldMessage.h"

void ScoreGoldMessageWatcher::Start() {
    ScoreMessageWatcher::Start();
    subscriptions += Tollgrove::Entity::GoldBar::DroppedGold.Subscribe([this](Tollgrove::Logics::DroppedGoldParams& p) {
        // Both values are stored before CreatePopup, because Prepare and Skipped take the amount
        // from amount_.
        entity = p.GetGoldBar();
        amount_ = p.GetAmount();
        CreatePopup();
    });
}

engine::Transform* ScoreGoldMessageWatcher::Target() const { return GoldLabelController::CenterOfButton.Get(); }

void ScoreGoldMessageWatcher::Prepare(ScoreMessage* message) {
    if (auto* gold = dynamic_cast<::ScoreGoldMessage*>(message)) gold->SetAmount(amount_);
}

// A bar without its flight still reaches the balance and the counter.
void ScoreGoldMessageWatcher::Skipped() {
    // Raises the same event as a landing message, so listeners handle both cases alike.
    Utiltity::EventUtility::Rise(::ScoreGoldMessage::ScoreGoldMessageAnimationTrigger,
                                 ScoreGoldMessageAnimationTriggerParams(amount_));
}
