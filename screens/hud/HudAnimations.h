#pragma once
// The HUD's animator content built in code: the count-up states of the three counters and the
// coin bubble's show and hide states.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"

class HudAnimations {
public:
    // Seconds a count takes; the count state lasts a little longer so the end value is written.
    static constexpr float CountSeconds = 0.5f;
    static constexpr float ShowSeconds = 0.4f;
    static constexpr float PulseSeconds = 0.3f;

    // "Empty" (count-up label off) and `countState` (label on, percent 0 -> 100), entered by the
    // trigger "Increment" or played directly; back to "Empty" when done.
    static std::shared_ptr<engine::AnimatorController> CountUp(const std::string& countState);
    // "Empty", "ShowAmount" (fades the bubble in, then holds), "HideAmount" (fades it out), by the
    // triggers of the same names. `widgetPath` is the bubble's child path.
    static std::shared_ptr<engine::AnimatorController> Bubble(const std::string& widgetPath);
    // Adds the layer "Reactions": each trigger (a parameter of that name) plays a short swell of
    // the object's scale and returns to "Idle". A reaction named in `endEvents` ends with that
    // clip event.
    static void AddPulses(engine::AnimatorController& controller, const std::vector<std::string>& triggers,
                          const std::map<std::string, std::string>& endEvents = {});
    // A controller with only those reactions.
    static std::shared_ptr<engine::AnimatorController> Pulses(const std::vector<std::string>& triggers,
                                                              const std::map<std::string, std::string>& endEvents = {});
    // The shake meter's looks: layer 0 "Empty", "1", "2", "3" (the lit sectors), layer 1 "Idle"
    // and "FillSector" (a sector lights up), layer 2 "Idle" and the click looks "1", "2", "3".
    static std::shared_ptr<engine::AnimatorController> ShakeMeter();
};
