/*
 * Puts the coin's experience on the label and sends it out once per coin, whether the animation
 * event or the hiding comes first.
 */
#include "screens/score/ScoreLeftXpPopup.h"

#include <string>

#include "framework/Utiltity/EventUtility.h"
#include "game_core/table/coins/Gift.h"

void ScoreLeftXpPopup::SetSpecialCoin(Tollgrove::Entity::Gift* gift) {
    ScoreLeftPopup::SetSpecialCoin(gift);
    // Without a gift the amount is 0 and the label reads "+0 XP"; with 25 it reads "+25 XP".
    experience_ = gift ? gift->Experience : 0;
    delivered_ = false;
}

void ScoreLeftXpPopup::Show() {
    ScoreLeftPopup::Show();
    if (auto* label = XP.Get()) label->SetText("+" + std::to_string(experience_) + " XP");
}

void ScoreLeftXpPopup::RiseEvent() {
    if (delivered_) return;
    delivered_ = true;
    Utiltity::EventUtility::Rise(ScoreXpAnimationTrigger, ScoreXpAnimationTriggerParams(experience_));
}

void ScoreLeftXpPopup::HideAnimationFinished() {
    RiseEvent();  // hidden early (a popup, a scene load): the experience still counts
    ScoreLeftPopup::HideAnimationFinished();
}
