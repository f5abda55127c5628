/*
 * Puts the shared clock back to the same starting values as the initializers in the header, so the
 * two must change together.
 */
#include "platform/engine/Time.h"

namespace engine {

void Time::Reset() {
    time_ = fixedTime_ = unscaledTime_ = realtime_ = 0;
    delta_ = unscaledDelta_ = 0;
    timeScale_ = 1;
    fixedDelta_ = 0.02f;
    maxDelta_ = 1.0f / 3.0f;
    inFixedStep_ = false;
    frameCount_ = fixedSteps_ = 0;
}

}  // namespace engine
