/*
 * Asks for a flying message whenever a prize is dropped, choosing the template by colour first and
 * by category second. The base class calls GetPopupName and then Prepare, and disabledInput_
 * carries between them whether the popup input was taken. The flag is cleared at every name
 * lookup, so it speaks only for the current message.
 */
#include "screens/score/ScorePrizeMessageWatcher.h"

#include "game_core/table/prizes/Prize.h"
#include "popups/PopupsManager.h"
#include "screens/hud/PrizesButton.h"
#include "screens/score/ScorePrizeMessage.h"

using Tollgrove::Enums::Sort;

ScorePrizeMessageWatcher::ScorePrizeMessageWatcher()
    : popupColor{{Sort::Red, "ScorePrizePopupRed"},
                 {Sort::Blue, "ScorePrizePopupBlue"},
                 {Sort::Green, "ScorePrizePopupGreen"},
                 {Sort::Purple, "ScorePrizePopupPurple"}},
      popupCategory{{"PuzzlePiece", "ScorePuzzlePiecePopup"}} {}

void ScorePrizeMessageWatcher::Start() {
    // The base Start fetches the flight curve; without it the flight is not fitted to the button.
    ScoreMessageWatcher::Start();
    subscriptions += Tollgrove::Entity::Prize::PrizeDropped.Subscribe([this](Tollgrove::Entity::Prize* prize) {
        entity = prize;
        CreatePopup();
    });
}

engine::Transform* ScorePrizeMessageWatcher::Target() const { return PrizesButton::CenterOfButton.Get(); }

std::string ScorePrizeMessageWatcher::GetPopupName() {
    disabledInput_ = false;
    Tollgrove::Entity::Gift* gift = entity.Get();
    if (!gift) return scorePrizePopup;
    if (auto it = popupColor.find(gift->Sort); it != popupColor.end()) {
        scorePrizePopup = it->second;
    } else if (auto c = popupCategory.find(gift->Category); c != popupCategory.end()) {
        scorePrizePopup = c->second;
        if (auto* popups = PopupsManager::Instance()) {
            popups->DisableInput();
            disabledInput_ = true;
        }
    }
    // A gift found in neither table gets the name used last, which is "ScorePrizePopupRed" at
    // first.
    return scorePrizePopup;
}

void ScorePrizeMessageWatcher::Prepare(ScoreMessage* message) {
    // From here on the message has to give the input back if it is hidden before it arrives.
    if (auto* prize = dynamic_cast<ScorePrizeMessage*>(message)) prize->holdsInput = disabledInput_;
}
