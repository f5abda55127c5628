#pragma once
// The HUD's animator content built in code: the count-up states of the three counters and the
// coin bubble's show and hide states.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"

class HudAnimations {
public:
    // Seconds a count takes; the count state lasts a little longer so the end value is written.
    static constexpr float CountSeconds = 0.5f;
    static constexpr float ShowSeconds = 0.4f;

    // "Empty" (count-up label off) and `countState` (label on, percent 0 -> 100), entered by the
    // trigger "Increment" or played directly; back to "Empty" when done.
    static std::shared_ptr<engine::AnimatorController> CountUp(const std::string& countState);
    // "Empty", "ShowAmount" (fades the bubble in, then holds), "HideAmount" (fades it out), by the
    // triggers of the same names. `widgetPath` is the bubble's child path.
    static std::shared_ptr<engine::AnimatorController> Bubble(const std::string& widgetPath);
};
