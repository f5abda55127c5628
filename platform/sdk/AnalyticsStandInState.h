#pragma once
// The one state object of an SDK stand-in (a struct with `mutex` and `Clear()`), cleared under
// its lock whenever the engine resets, so tests start from a fresh service.
#include <mutex>

#include "platform/engine/Engine.h"

namespace engine {

template <class State>
State& AnalyticsStandInState() {
    static State state;
    static const bool watching = [] {
        Engine::Resetting.SubscribeForever([] {
            std::lock_guard lock(state.mutex);
            state.Clear();
        });
        return true;
    }();
    (void)watching;
    return state;
}

}  // namespace engine
