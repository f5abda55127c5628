/*
 * Stops game time while a list of distinct holders is not empty. The first pause also subscribes
 * to the engine's reset, which empties the list.
 */
#include "game_core/flow/TimeManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

void TimeManager::WatchEngineReset() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    engine::Engine::Resetting.SubscribeForever([] {
        pauseContext_.clear();
        isTimePaused_ = false;
    });
}

void TimeManager::PauseTime(const void* context) {
    WatchEngineReset();
    // A holder is listed once, so one restore undoes repeated pauses by it.
    if (std::find(pauseContext_.begin(), pauseContext_.end(), context) == pauseContext_.end())
        pauseContext_.push_back(context);
    engine::Time::SetTimeScale(0);
    isTimePaused_ = true;
}

void TimeManager::RestoreTime(const void* context) {
    std::erase(pauseContext_, context);
    if (!pauseContext_.empty()) return;
    engine::Time::SetTimeScale(1);
    isTimePaused_ = false;
}
