#pragma once
// The flying gold-bar message. Its arrival credits the bars: the hub adds them to the balance and
// the gold counter counts them in. A message hidden before it arrives still delivers them.
#include "platform/engine/Event.h"
#include "screens/score/ScoreGoldMessageAnimationTriggerParams.h"
#include "screens/score/ScoreMessage.h"

class ScoreGoldMessage : public ScoreMessage {
public:
    inline static engine::Event<const ScoreGoldMessageAnimationTriggerParams&> ScoreGoldMessageAnimationTrigger;

    // The bars of the gold bar shown, taken when it is set: the bar itself goes back to its pool.
    void SetAmount(int amount) { amount_ = amount; }
    void RiseEvent(const std::string& arg) override;

protected:
    void HiddenBeforeArrival() override;

private:
    int amount_ = 0;
};
