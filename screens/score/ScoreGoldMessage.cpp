/*
 * Raises the arrival event behind the arrived_ guard, so a message that has landed does not
 * deliver its bars again when hidden.
 */
#include "screens/score/ScoreGoldMessage.h"

#include "framework/Utiltity/EventUtility.h"

void ScoreGoldMessage::RiseEvent(const std::string&) {
    if (arrived_) return;
    arrived_ = true;
    Utiltity::EventUtility::Rise(ScoreGoldMessageAnimationTrigger, ScoreGoldMessageAnimationTriggerParams(amount_));
}

void ScoreGoldMessage::HiddenBeforeArrival() { RiseEvent(""); }
