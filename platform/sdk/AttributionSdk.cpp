/*
 * Keeps the attribution settings and sent events in one mutex-guarded state and writes log entries
 * about them. Start decides whether SendEvent has any effect; SendEvent then records the event,
 * adds the user's identity to the logged copy and leaves the writing to a worker thread. Log calls
 * are made after the mutex is released, so other callers do not wait for them.
 */
#include "platform/sdk/AttributionSdk.h"

#include <mutex>

#include "platform/core/ThreadPool.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/AnalyticsStandInState.h"

namespace engine {

namespace {

const char* kService = "attribution";

struct State {
    std::mutex mutex;
    bool collectImei = true;
    std::string devKey;
    bool started = false;
    bool anonymized = false;
    bool failStart = false;
    std::string customerUserId;
    std::vector<Json> events;
    // The values here must match the member initialisers, so that a reset state equals a new one.
    void Clear() {
        collectImei = true;
        devKey.clear();
        started = anonymized = failStart = false;
        customerUserId.clear();
        events.clear();
    }
};

// State sits in an unnamed namespace, so this file gets its own instance of the template's static
// object, apart from the State of other services. The first call also subscribes it to engine
// resets.
State& state() { return AnalyticsStandInState<State>(); }

}  // namespace

void AttributionSdk::SetCollectImei(bool collect) {
    std::lock_guard lock(state().mutex);
    state().collectImei = collect;
}

void AttributionSdk::Init(const std::string& devKey) {
    {
        std::lock_guard lock(state().mutex);
        state().devKey = devKey;
    }
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"init", devKey.empty() ? "no developer key" : "ok"}});
}

void AttributionSdk::Start() {
    auto& s = state();
    bool started;
    {
        std::lock_guard lock(s.mutex);
        // A Start made while failStart is set also ends an earlier successful start.
        s.started = !s.failStart;
        started = s.started;
    }
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"start", started ? "ok" : "failed"}});
}

void AttributionSdk::AnonymizeUser(bool anonymize) {
    {
        std::lock_guard lock(state().mutex);
        state().anonymized = anonymize;
    }
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"anonymize", anonymize}});
}

void AttributionSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    auto& s = state();
    Json event = {{"event", name}, {"values", Json(values)}};
    {
        std::lock_guard lock(s.mutex);
        if (!s.started) return;
        // Stored before the identity is added, so Events() returns just "event" and "values".
        s.events.push_back(event);
        // Anonymity wins: with customer id "p7" set and the user anonymised, the entry carries
        // "anonymized": true and no id. The choice is fixed now, so a later AnonymizeUser does not
        // change an entry already queued.
        if (s.anonymized) event["anonymized"] = true;
        else if (!s.customerUserId.empty()) event["customer_user_id"] = s.customerUserId;
    }
    ThreadPool::Shared().QueueUserWorkItem(
        [event = std::move(event)] { AnalyticsLog::Append(AnalyticsLog::kAnalyticsFile, kService, event); });
}

void AttributionSdk::SetCustomerUserId(const std::string& id) {
    std::lock_guard lock(state().mutex);
    state().customerUserId = id;
}

bool AttributionSdk::IsStarted() {
    std::lock_guard lock(state().mutex);
    return state().started;
}
bool AttributionSdk::IsAnonymized() {
    std::lock_guard lock(state().mutex);
    return state().anonymized;
}
bool AttributionSdk::HasDevKey() {
    std::lock_guard lock(state().mutex);
    return !state().devKey.empty();
}
std::string AttributionSdk::CustomerUserId() {
    std::lock_guard lock(state().mutex);
    return state().customerUserId;
}
std::vector<Json> AttributionSdk::Events() {
    std::lock_guard lock(state().mutex);
    return state().events;
}
void AttributionSdk::SetFailStart(bool fail) {
    std::lock_guard lock(state().mutex);
    state().failStart = fail;
}

}  // namespace engine
