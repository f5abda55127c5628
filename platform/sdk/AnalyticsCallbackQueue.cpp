/*
 * Posted callbacks wait in one locked queue until the hook from Install drains it in EarlyUpdate.
 */
#include "platform/sdk/AnalyticsCallbackQueue.h"

#include <deque>
#include <mutex>

#include "platform/engine/Engine.h"

namespace engine {

namespace {
std::mutex queueMutex;
std::deque<std::function<void()>> queued;
int hookId = 0;
bool watchingReset = false;
}  // namespace

void AnalyticsCallbackQueue::Install() {
    if (!watchingReset) {
        watchingReset = true;
        Engine::Resetting.SubscribeForever([] {
            // With the id at zero, the next Install adds the hook again.
            hookId = 0;
            std::lock_guard lock(queueMutex);
            queued.clear();
        });
    }
    if (!hookId) hookId = Engine::AddHook(FramePhase::EarlyUpdate, [] { Drain(); });
}

void AnalyticsCallbackQueue::Post(std::function<void()> callback) {
    std::lock_guard lock(queueMutex);
    queued.push_back(std::move(callback));
}

void AnalyticsCallbackQueue::Drain() {
    std::deque<std::function<void()>> now;
    {
        std::lock_guard lock(queueMutex);
        now.swap(queued);
    }
    // Runs on the swapped-out queue without the lock, so a callback may Post; its addition waits
    // for the next Drain.
    for (auto& callback : now) Engine::Guard("SDK callback", callback);
}

}  // namespace engine
