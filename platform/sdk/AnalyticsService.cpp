/*
 * Checks and queues analytics events in memory, then hands them to a worker thread for logging
 * when Flush is called. CustomEvent and StandardEvent both go through Queue, which puts an
 * accepted event into two lists: pending, emptied by Flush, and accepted, kept until the engine
 * resets. One mutex guards this state, and the log writes happen outside it.
 */
#include "platform/sdk/AnalyticsService.h"

#include <mutex>

#include "platform/core/ThreadPool.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/AnalyticsStandInState.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::vector<Json> accepted;
    std::vector<Json> pending;
    bool failing = false;
    // Takes no lock itself: the reset callback in AnalyticsStandInState already holds mutex, and
    // locking this non-recursive mutex twice could hang.
    void Clear() {
        accepted.clear();
        pending.clear();
        failing = false;
    }
};

State& state() { return AnalyticsStandInState<State>(); }

}  // namespace

AnalyticsService::Result AnalyticsService::CustomEvent(const std::string& name, const Json& parameters) {
    return Queue(name, false, parameters);
}

AnalyticsService::Result AnalyticsService::StandardEvent(const std::string& kind, const Json& parameters) {
    return Queue(kind, true, parameters);
}

AnalyticsService::Result AnalyticsService::Queue(const std::string& name, bool standard, const Json& parameters) {
    auto& s = state();
    // Bad data is reported before the failing switch is looked at, so an empty name gives
    // InvalidData even while failing.
    if (name.empty()) return Result::InvalidData;
    if (!parameters.is_null() && !parameters.is_object()) return Result::InvalidData;
    std::lock_guard lock(s.mutex);
    if (s.failing) return Result::NotInitialized;
    // Null parameters are stored as {}, so a reader finds an object under "params" either way.
    Json event = {{"event", name}, {"standard", standard}, {"params", parameters.is_null() ? Json::object() : parameters}};
    // The copy has to come before the move, which gives the event's contents away.
    s.accepted.push_back(event);
    s.pending.push_back(std::move(event));
    return Result::Ok;
}

void AnalyticsService::Flush() {
    auto& s = state();
    std::vector<Json> batch;
    {
        std::lock_guard lock(s.mutex);
        // The swap empties pending in one step under the lock; an event queued afterwards waits
        // for the next Flush.
        batch.swap(s.pending);
    }
    // With three events pending, the worker writes three entries and then {"flush": 3}; an empty
    // queue still writes {"flush": 0}.
    ThreadPool::Shared().QueueUserWorkItem([batch = std::move(batch)] {
        for (const auto& event : batch) AnalyticsLog::Append(AnalyticsLog::kAnalyticsFile, "engine", event);
        AnalyticsLog::Append(AnalyticsLog::kAnalyticsFile, "engine", {{"flush", batch.size()}});
    });
}

std::vector<Json> AnalyticsService::Accepted() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.accepted;
}

size_t AnalyticsService::Pending() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.pending.size();
}

void AnalyticsService::SetFailing(bool failing) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.failing = failing;
}

const char* AnalyticsService::Name(CurrencyType value) { return value == CurrencyType::Soft ? "soft" : "premium"; }
const char* AnalyticsService::Name(StoreType value) { return value == StoreType::Soft ? "soft" : "premium"; }
const char* AnalyticsService::Name(AdvertisingNetwork value) {
    switch (value) {
        case AdvertisingNetwork::None: return "none";
        case AdvertisingNetwork::AdMob: return "admob";
        case AdvertisingNetwork::AppLovin: return "applovin";
        case AdvertisingNetwork::Chartboost: return "chartboost";
        case AdvertisingNetwork::Vungle: return "vungle";
    }
    return "none";
}

}  // namespace engine
