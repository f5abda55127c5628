#pragma once
// The flying gold-bar message's arrival event: the hub credits the bars and the gold counter
// adds them when it is raised.
#include "platform/engine/Event.h"
#include "screens/ScoreGoldMessageAnimationTriggerParams.h"

class ScoreGoldMessage {
public:
    inline static engine::Event<const ScoreGoldMessageAnimationTriggerParams&> ScoreGoldMessageAnimationTrigger;
};
