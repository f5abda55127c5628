#pragma once
// The flying message of a prize or a puzzle piece; its arrival lands the object on the prizes
// button. A puzzle piece's message holds the popup input while it flies.
#include "platform/engine/Event.h"
#include "screens/score/ScoreMessage.h"

class ScorePrizeMessage : public ScoreMessage {
public:
    inline static engine::Event<Tollgrove::Entity::Gift*> PrizeAnimationFinished;

    void RiseEvent(const std::string& arg) override;
    // Set when the message took the popup input for its flight.
    bool holdsInput = false;

protected:
    void HiddenBeforeArrival() override;
};
