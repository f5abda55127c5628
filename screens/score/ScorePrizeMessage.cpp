#include "screens/score/ScorePrizeMessage.h"

#include "framework/Utiltity/EventUtility.h"
#include "popups/PopupsManager.h"

void ScorePrizeMessage::RiseEvent(const std::string&) {
    if (arrived_) return;
    arrived_ = true;
    holdsInput = false;  // the landing's own flow releases it
    Utiltity::EventUtility::Rise(PrizeAnimationFinished, Entity());
}

// Nothing lands, so nothing would release the input the flight took.
void ScorePrizeMessage::HiddenBeforeArrival() {
    if (!holdsInput) return;
    holdsInput = false;
    if (auto* popups = PopupsManager::Instance()) popups->EnableInput();
}
