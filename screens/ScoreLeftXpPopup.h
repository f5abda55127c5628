#pragma once
// The XP coin's popup beside the table. Its arrival event is what the XP bar and its animation
// listen to; the popup's own show and hide live with the other score popups.
#include "platform/engine/Event.h"
#include "screens/ScoreXpAnimationTriggerParams.h"

class ScoreLeftXpPopup {
public:
    inline static engine::Event<const ScoreXpAnimationTriggerParams&> ScoreXpAnimationTrigger;
};
