/*
 * Simulates push messages with files: Init stores the two handlers and installs a frame hook that
 * calls Poll about once a second, and Poll parses the .json files and passes each good one to a
 * handler. Poll, registration, ids and tags check consent through Allowed when they are called, so
 * messages stay in the folder until it is given and no second Init is needed. The functions use
 * the shared state without locking, relying on main-thread calls; the worker in IdsAvailable gets
 * copies instead.
 */
#include "platform/sdk/PushService.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/ThreadPool.h"
#include "platform/data/Guid.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AnalyticsCallbackQueue.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/AnalyticsStandInState.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace {

const char* kService = "push";

struct State {
    std::mutex mutex;
    bool consentRequired = false;
    bool consent = false;
    bool initialized = false;
    bool registered = false;
    bool failRegistration = false;
    PushService::NotificationHandler opened;
    PushService::NotificationHandler received;
    std::map<std::string, std::string> tags;
    int tagSends = 0;
    int hook = 0;
    double lastPoll = 0;
    void Clear() {
        consentRequired = consent = initialized = registered = failRegistration = false;
        opened = received = nullptr;
        tags.clear();
        tagSends = 0;
        hook = 0;  // the engine reset removed the hook
        lastPoll = 0;
    }
};

State& state() { return AnalyticsStandInState<State>(); }

// Without a consent requirement the consent flag is ignored; with one, withdrawing consent closes
// the gate again.
bool Allowed() {
    auto& s = state();
    return !s.consentRequired || s.consent;
}

// The device's push user id, kept in the data folder like the real SDK keeps it.
std::string StoredUserId() {
    // This is the folder Poll searches, but a leading-dot name such as ".user_id" has no
    // extension, so the .json filter passes over it.
    auto path = Paths::DataDir() / kService / ".user_id";
    std::string id;
    if (Files::ReadText(path, id) && !id.empty()) return id;
    id = Guid::NewGuid();
    Files::CreateDirectories(path.parent_path());
    Files::WriteText(path, id);
    return id;
}

}  // namespace

void PushService::SetRequiresUserPrivacyConsent(bool required) { state().consentRequired = required; }

void PushService::ProvideUserConsent(bool consent) {
    state().consent = consent;
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"consent", consent}});
}

void PushService::Init(const std::string& appId, NotificationHandler opened, NotificationHandler received) {
    auto& s = state();
    s.opened = std::move(opened);
    s.received = std::move(received);
    s.initialized = true;
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"init", appId.empty() ? "no application id" : "ok"}});
    // A repeated Init replaces the handlers and keeps the hook already installed.
    if (!s.hook)
        s.hook = Engine::AddHook(FramePhase::EarlyUpdate, [] {
            auto& st = state();
            // After a poll at 10.2 seconds, a frame at 11.1 returns here and one at 11.3 polls.
            if (Time::UnscaledTime() - st.lastPoll < kPollSeconds) return;
            st.lastPoll = Time::UnscaledTime();
            Poll();
        });
}

void PushService::RemoveHandlers() {
    auto& s = state();
    s.opened = nullptr;
    s.received = nullptr;
}

void PushService::RegisterForPushNotifications() {
    auto& s = state();
    if (!Allowed()) return;
    s.registered = !s.failRegistration;
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"register", s.registered ? "ok" : "failed"}});
}

void PushService::IdsAvailable(IdsHandler handler) {
    auto& s = state();
    if (!Allowed() || !handler) return;
    // Installed before the work is queued, since the worker posts into this queue.
    AnalyticsCallbackQueue::Install();
    // Read here, on the main thread, so the worker touches no shared state. A change to
    // failRegistration after this does not affect the request.
    bool fail = s.failRegistration;
    std::string userId = StoredUserId();
    ThreadPool::Shared().QueueUserWorkItem([fail, userId, handler = std::move(handler)] {
        if (fail) return;
        // The token is new on each call, while the user id stays the same as long as its file
        // does.
        std::string token = Guid::NewGuid();
        AnalyticsCallbackQueue::Post([userId, token, handler] { handler(userId, token); });
    });
}

void PushService::SendTags(const std::map<std::string, std::string>& tags) {
    auto& s = state();
    if (!Allowed()) return;
    // Merged by key: after {a: 1}, sending {a: 2, b: 3} leaves {a: 2, b: 3}, and tags not named
    // keep their values.
    for (const auto& [key, value] : tags) s.tags[key] = value;
    ++s.tagSends;
    AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService, {{"tags", Json(tags)}});
}

std::optional<PushService::Notification> PushService::Parse(const std::string& text, std::string& error) {
    // Poll tests the file size before reading; this covers text passed in directly. 65536 bytes
    // pass, 65537 do not.
    if (static_cast<int64_t>(text.size()) > kMaxFileBytes) {
        error = "larger than 64 KiB";
        return std::nullopt;
    }
    Json json;
    std::string why;
    if (!ParseJson(text, json, &why, kMaxDepth)) {
        // A depth error is recognised by its wording, so the search text here must agree with the
        // message ParseJson produces.
        error = why.find("too deep") != std::string::npos ? why : "not a JSON object (" + why + ")";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Notification notification;
    auto id = json.find("notificationId");
    if (id == json.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
        error = "no \"notificationId\" text";
        return std::nullopt;
    }
    notification.notificationId = id->get<std::string>();
    // Missing and null both leave opened at its default, false.
    if (auto opened = json.find("opened"); opened != json.end() && !opened->is_null()) {
        if (!opened->is_boolean()) {
            error = "\"opened\" is not true or false";
            return std::nullopt;
        }
        notification.opened = opened->get<bool>();
    }
    // The payload exists when either member is present, so "additionalData": null alone gives a
    // payload without data. A null "body" is refused, because it is not a string.
    if (json.contains("body") || json.contains("additionalData")) {
        Payload payload;
        if (json.contains("body")) {
            if (!json["body"].is_string()) {
                error = "\"body\" is not text";
                return std::nullopt;
            }
            payload.body = json["body"].get<std::string>();
        }
        if (json.contains("additionalData") && !json["additionalData"].is_null()) {
            if (!json["additionalData"].is_object()) {
                error = "\"additionalData\" is not an object";
                return std::nullopt;
            }
            payload.additionalData = std::move(json["additionalData"]);
        }
        notification.payload = std::move(payload);
    }
    return notification;
}

void PushService::Poll() {
    auto& s = state();
    if (!s.initialized || !Allowed()) return;
    auto folder = Paths::DataDir() / kFolder;
    auto files = Files::ListFiles(folder);
    // Delivery follows the paths' sort order, whatever order the listing has: "10.json" comes
    // before "2.json".
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        if (path.extension() != ".json") continue;
        std::string name = path.filename().string();
        std::string text, error;
        std::optional<Notification> notification;
        // Parsed before anything is removed: a file that fails stays on disk, aside.
        if (Files::FileSize(path) > kMaxFileBytes) error = "larger than 64 KiB";
        else if (!Files::ReadText(path, text)) error = "cannot be read";
        else notification = Parse(text, error);
        if (!notification) {
            Log::Error("Push notification " + name + " is malformed (" + error + "); moved aside as " + name + ".bad");
            // The new name ends in .bad, so the extension filter skips it at later polls.
            Files::Move(path, path.string() + ".bad");
            continue;
        }
        // Deleted before delivery, so a handler that calls Poll does not meet the same file again.
        // The file is used up even when no handler is set.
        Files::Delete(path);
        AnalyticsLog::Append(AnalyticsLog::kSdkFile, kService,
                             {{"notification", name}, {"id", notification->notificationId}, {"opened", notification->opened}});
        // A copy, because the handler may call RemoveHandlers or Init and so replace the function
        // object that is running.
        auto handler = notification->opened ? s.opened : s.received;
        if (handler) Engine::Guard("push notification", [&] { handler(*notification); });
    }
}

bool PushService::HasConsent() { return state().consent; }
bool PushService::IsRegistered() { return state().registered; }
std::map<std::string, std::string> PushService::Tags() { return state().tags; }
int PushService::TagSends() { return state().tagSends; }
void PushService::SetFailRegistration(bool fail) { state().failRegistration = fail; }

}  // namespace engine
