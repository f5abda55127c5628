/*
 * Accepts app events and purchases once an asynchronous Init has finished, keeps them in memory
 * and logs them. Init passes from the caller to a worker thread and back through
 * AnalyticsCallbackQueue, where the initialized flag is set. ActivateApp, LogAppEvent and
 * LogPurchase drop their call until then, and the last two meet in Record.
 */
#include "platform/sdk/SocialSdk.h"

#include <atomic>
#include <mutex>

#include "platform/core/ThreadPool.h"
#include "platform/sdk/AnalyticsCallbackQueue.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/AnalyticsStandInState.h"

namespace engine {

namespace {

const char* kService = "social";

struct State {
    std::mutex mutex;
    // Atomic so that IsInitialized can read it without the mutex, which guards the other fields.
    std::atomic<bool> initialized{false};
    bool failInit = false;
    int activations = 0;
    std::vector<Json> sent;
    void Clear() {
        initialized = false;
        failInit = false;
        activations = 0;
        sent.clear();
    }
};

State& state() { return AnalyticsStandInState<State>(); }

void Record(Json item) {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        // Copied here because the item is moved into the log call below, outside the lock.
        s.sent.push_back(item);
    }
    AnalyticsLog::Append(AnalyticsLog::kAnalyticsFile, kService, std::move(item));
}

}  // namespace

void SocialSdk::Init(std::function<void()> onInitComplete) {
    auto& s = state();
    AnalyticsCallbackQueue::Install();
    bool fail;
    {
        std::lock_guard lock(s.mutex);
        // Sampled now: a later SetFailInit does not change an Init already under way.
        fail = s.failInit;
    }
    ThreadPool::Shared().QueueUserWorkItem([fail, onInitComplete = std::move(onInitComplete)] {
        AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"init", fail ? "failed" : "ok"}});
        AnalyticsCallbackQueue::Post([fail, onInitComplete] {
            // Set before the callback runs, so onInitComplete may already log events and have them
            // accepted.
            if (!fail) state().initialized = true;
            if (onInitComplete) onInitComplete();
        });
    });
}

bool SocialSdk::IsInitialized() { return state().initialized.load(); }

void SocialSdk::ActivateApp() {
    if (!IsInitialized()) return;
    {
        std::lock_guard lock(state().mutex);
        ++state().activations;
    }
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"activate_app", true}});
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Json& parameters) {
    if (!IsInitialized()) return;
    Json item = {{"event", name}, {"params", parameters.is_null() ? Json::object() : parameters}};
    // An absent value leaves the member out, while an explicit 0 is still written.
    if (valueToSum) item["value"] = *valueToSum;
    Record(std::move(item));
}

void SocialSdk::LogPurchase(double amount, const std::string& currency, const Json& parameters) {
    if (!IsInitialized()) return;
    // LogPurchase(4.99, "EUR") records {"purchase": 4.99, "currency": "EUR", "params": {}}; having
    // no "event" member tells it apart from an app event.
    Record({{"purchase", amount}, {"currency", currency}, {"params", parameters.is_null() ? Json::object() : parameters}});
}

void SocialSdk::SetFailInit(bool fail) {
    std::lock_guard lock(state().mutex);
    state().failInit = fail;
}

std::vector<Json> SocialSdk::Sent() {
    std::lock_guard lock(state().mutex);
    return state().sent;
}

int SocialSdk::Activations() {
    std::lock_guard lock(state().mutex);
    return state().activations;
}

}  // namespace engine
