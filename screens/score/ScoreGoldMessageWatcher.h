/*
 * Adapts the score message watcher to gold by supplying the popup name, the target and the amount.
 */
#pragma once
// Flies every collected gold bar to the gold-bar counter.
#include "screens/score/ScoreMessageWatcher.h"

class ScoreGoldMessageWatcher : public ScoreMessageWatcher {
public:
    // Inside this class the constant hides the message class of the same name, which is therefore
    // written ::ScoreGoldMessage.
    static constexpr const char* ScoreGoldMessage = "ScoreGoldBarPopup";

protected:
    std::string GetPopupName() override { return ScoreGoldMessage; }
    engine::Transform* Target() const override;
    void Skipped() override;
    void Prepare(ScoreMessage* message) override;
    void Start() override;

private:
    // Amount of the latest drop; the next one overwrites it.
    int amount_ = 0;
};
