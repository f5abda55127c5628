/*
 * Collects posted functions and runs them in order from one early-frame hook, which the first Post
 * installs and which then stays until a reset.
 */
#include "platform/bundles/DeferredWork.h"

#include <vector>

#include "platform/engine/Engine.h"

namespace engine {

namespace {

struct State {
    std::vector<std::function<void()>> queue;
    int hook = -1;
    bool resetSubscribed = false;
};

State& state() {
    static State s;
    return s;
}

void RunQueued() {
    // The queue is moved out first, so work posted by a running function lands in the emptied
    // queue and cannot disturb this loop.
    auto work = std::move(state().queue);
    state().queue.clear();
    for (auto& w : work) Engine::Guard("deferred work", w);
}

}  // namespace

void DeferredWork::Post(std::function<void()> work) {
    State& s = state();
    if (!s.resetSubscribed) {
        // A reset drops the hooks and everything that was waiting for them.
        Engine::Resetting.SubscribeForever([] {
            state().queue.clear();
            state().hook = -1;
        });
        s.resetSubscribed = true;
    }
    if (s.hook < 0) s.hook = Engine::AddHook(FramePhase::EarlyUpdate, RunQueued, -100);
    s.queue.push_back(std::move(work));
}

size_t DeferredWork::Pending() { return state().queue.size(); }

}  // namespace engine
