#pragma once
// Flies every collected prize and puzzle piece to the prizes button, in the template of the
// prize's colour; a puzzle piece's flight holds the popup input.
#include <map>

#include "game_core/catalog/Sort.h"
#include "screens/score/ScoreMessageWatcher.h"

class ScorePrizeMessageWatcher : public ScoreMessageWatcher {
public:
    ScorePrizeMessageWatcher();

protected:
    std::string GetPopupName() override;
    engine::Transform* Target() const override;
    void Prepare(ScoreMessage* message) override;
    void Start() override;

private:
    std::string scorePrizePopup = "ScorePrizePopupRed";
    std::map<Tollgrove::Enums::Sort, std::string> popupColor;
    std::map<std::string, std::string> popupCategory;
    bool disabledInput_ = false;
};
