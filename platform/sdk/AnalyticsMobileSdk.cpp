/*
 * Keeps events, properties and the user id in memory for tests to read back and also appends them
 * to the log. The state is touched under its mutex, while log writes and the continuation happen
 * outside it. Collection has to be switched on before LogEvent keeps anything; properties and the
 * user id are recorded either way.
 */
#include "platform/sdk/AnalyticsMobileSdk.h"

#include <mutex>

#include "platform/core/ThreadPool.h"
#include "platform/sdk/AnalyticsCallbackQueue.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/AnalyticsStandInState.h"

namespace engine {

namespace {

const char* kService = "mobile_analytics";

struct State {
    std::mutex mutex;
    AnalyticsMobileSdk::DependencyStatus status = AnalyticsMobileSdk::DependencyStatus::Available;
    // Starts off, so events logged before SetAnalyticsCollectionEnabled(true) leave no trace.
    bool collection = false;
    std::vector<Json> events;
    std::map<std::string, std::string> properties;
    std::string userId;
    // Resets each value but not the mutex, and takes no lock itself.
    void Clear() {
        status = AnalyticsMobileSdk::DependencyStatus::Available;
        collection = false;
        events.clear();
        properties.clear();
        userId.clear();
    }
};

State& state() { return AnalyticsStandInState<State>(); }

const char* StatusName(AnalyticsMobileSdk::DependencyStatus status) {
    switch (status) {
        case AnalyticsMobileSdk::DependencyStatus::Available: return "Available";
        case AnalyticsMobileSdk::DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        // Covers UnavailableOther and keeps a return for values outside the enum.
        default: return "UnavailableOther";
    }
}

}  // namespace

void AnalyticsMobileSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    auto& s = state();
    DependencyStatus status;
    {
        std::lock_guard lock(s.mutex);
        // The answer is fixed at the call: a later SetDependencyStatus affects the next check, not
        // one already queued.
        status = s.status;
    }
    AnalyticsCallbackQueue::Install();  // for callers that hand the answer to the main thread through it
    ThreadPool::Shared().QueueUserWorkItem([status, continuation = std::move(continuation)] {
        // Written before the continuation runs, so the record comes ahead of anything the
        // continuation logs.
        AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"dependencies", StatusName(status)}});
        if (continuation) continuation(status);
    });
}

void AnalyticsMobileSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.collection = enabled;
}

void AnalyticsMobileSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    auto& s = state();
    Json params = Json::object();
    // Each value keeps its own JSON type: an int 5 is stored as the integer 5, a const char* "5"
    // as a string. If a name comes twice, the last value wins.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    Json event = {{"event", name}, {"params", params}};
    {
        std::lock_guard lock(s.mutex);
        // Events logged while collection is off are dropped by the SDK.
        if (!s.collection) return;
        // Stored under the lock but written to the file after it, so when two threads log at once
        // the file's order can differ from that of Events().
        s.events.push_back(event);
    }
    AnalyticsLog::Append(AnalyticsLog::kAnalyticsFile, kService, event);
}

void AnalyticsMobileSdk::SetUserProperty(const std::string& name, const std::string& value) {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        // Setting a name again replaces its value here, while the log keeps a line for each call.
        s.properties[name] = value;
    }
    AnalyticsLog::Append(AnalyticsLog::kAnalyticsFile, kService, {{"user_property", name}, {"value", value}});
}

void AnalyticsMobileSdk::SetUserId(const std::string& userId) {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.userId = userId;
    }
    AnalyticsLog::Append(AnalyticsLog::kAnalyticsFile, kService, {{"user_id", userId}});
}

void AnalyticsMobileSdk::SetDependencyStatus(DependencyStatus status) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.status = status;
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on logging.
std::vector<Json> AnalyticsMobileSdk::Events() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.events;
}

std::map<std::string, std::string> AnalyticsMobileSdk::UserProperties() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.properties;
}

std::string AnalyticsMobileSdk::UserId() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.userId;
}

}  // namespace engine
