#include "platform/sdk/AdsSdk.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/sdk/AnalyticsLog.h"

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    bool initialized = false;
    std::map<std::string, bool> consent;
    AdsSdk::Simulation simulation;
};

State& state() {
    static State s;
    static bool watching = false;
    // Subscribes once, on first use; each later reset then clears the same static state. The
    // worker thread and its queue are not part of it and carry on.
    if (!watching) {
        watching = true;
        Engine::Resetting.SubscribeForever([] {
            std::lock_guard lock(s.mutex);
            s.initialized = false;
            s.consent.clear();
            s.simulation = AdsSdk::Simulation();
        });
    }
    return s;
}
}  // namespace

void AdsSdk::Initialize(const std::string& applicationId) {
    {
        std::lock_guard lock(state().mutex);
        state().initialized = true;
    }
    // The application id is a setting of the build; only whether one was given is recorded.
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, "ads", {{"event", "initialize"}, {"hasApplicationId", !applicationId.empty()}});
}

bool AdsSdk::IsInitialized() {
    std::lock_guard lock(state().mutex);
    return state().initialized;
}

void AdsSdk::SetMediationConsent(const std::string& network, bool granted) {
    {
        std::lock_guard lock(state().mutex);
        state().consent[network] = granted;
    }
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, "ads", {{"event", "consent"}, {"network", network}, {"granted", granted}});
}

std::optional<bool> AdsSdk::MediationConsent(const std::string& network) {
    std::lock_guard lock(state().mutex);
    auto it = state().consent.find(network);
    // A network that was never set is told apart from one that was refused, which gives false.
    if (it == state().consent.end()) return std::nullopt;
    return it->second;
}

AdsSdk::Simulation& AdsSdk::Simulate() { return state().simulation; }

void AdsSdk::RunOnSdkThread(std::function<void()> work) {
    // One thread for the life of the process, like the SDK's own. Its state is never destroyed:
    // the thread still waits on it while the process exits, and destroying a waited-on
    // condition variable blocks forever.
    struct Worker {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> queue;
    };
    static Worker* worker = new Worker();
    static std::once_flag started;
    // The first call starts the thread; callers racing with it wait here, so there is only ever
    // one.
    std::call_once(started, [] {
        std::thread([] {
            for (;;) {
                std::function<void()> next;
                {
                    std::unique_lock lock(worker->mutex);
                    // The condition is tested before sleeping and after each wake, so work queued
                    // earlier is not missed and a spurious wake does no harm.
                    worker->wake.wait(lock, [] { return !worker->queue.empty(); });
                    // Taken out under the lock but run after it is released, so work may post more
                    // work without deadlock.
                    next = std::move(worker->queue.front());
                    worker->queue.pop_front();
                }
                // An exception leaving a thread's function would end the process; here it is
                // dropped and the next item runs.
                try {
                    next();
                } catch (...) {
                }
            }
        }).detach();
    });
    {
        std::lock_guard lock(worker->mutex);
        worker->queue.push_back(std::move(work));
    }
    worker->wake.notify_one();
}

// Queues a marker and waits for it, so everything ahead of it has finished. Never call it from the
// SDK thread: the marker could not run while that thread waits.
void AdsSdk::WaitIdle() {
    // Shared because std::function needs a copyable callable and a promise can only be moved.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    RunOnSdkThread([done] { done->set_value(); });
    finished.wait();
}

void AdsSdk::Record(const std::string& event, const std::string& adUnit, const std::string& detail) {
    Json record = {{"event", event}, {"adUnit", adUnit}};
    if (!detail.empty()) record["detail"] = detail;
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, "ads", std::move(record));
}

}  // namespace engine
