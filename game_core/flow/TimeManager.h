#pragma once
// Pauses game time for as long as any holder asks for it (popups while shown, a showing offer,
// the treasure chest). Real-time waits go on while paused. Main thread only.
#include <vector>

class TimeManager {
public:
    // Adds the holder (once) and stops game time.
    static void PauseTime(const void* context);
    // Drops the holder; time runs again when none is left.
    static void RestoreTime(const void* context);
    static bool IsTimePaused() { return isTimePaused_; }

private:
    static void WatchEngineReset();

    inline static std::vector<const void*> pauseContext_;
    inline static bool isTimePaused_ = false;
};
