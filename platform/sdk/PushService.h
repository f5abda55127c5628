#pragma once
// Stand-in for a push-notification SDK. Nothing happens before the user's consent when consent is
// required. Once initialised, notifications are JSON files put into the data folder's "push/"
// folder, looked for once a second of real time:
//   {"notificationId": "id", "body": "text", "additionalData": {"AddCoins": "100"}, "opened": false}
// ("opened" true delivers it to the opened handler, else to the received handler). Each file is
// taken once: it is read and parsed first; a good one is then deleted and delivered, a malformed
// one (no "notificationId" text, more than 64 KiB, nested too deep, a member of the wrong type) is
// logged by name and moved aside as "<name>.bad". The ids arrive asynchronously (a worker thread makes them, the callback runs on
// the main thread); tags are recorded in sdk.log. Main thread for the calls and handlers.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/data/Json.h"

namespace engine {

class PushService {
public:
    struct Payload {
        std::string body;
        std::optional<Json> additionalData;  // a JSON object when present
    };
    struct Notification {
        std::string notificationId;  // the service's id of this message, the same on every delivery
        std::optional<Payload> payload;
        bool opened = false;  // the player tapped it (else it arrived while the game ran)
    };
    using NotificationHandler = std::function<void(const Notification&)>;
    using IdsHandler = std::function<void(const std::string& userId, const std::string& pushToken)>;

    static constexpr const char* kFolder = "push";
    static constexpr double kPollSeconds = 1.0;
    static constexpr int64_t kMaxFileBytes = 64 * 1024;
    static constexpr int kMaxDepth = 64;

    static void SetRequiresUserPrivacyConsent(bool required);
    static void ProvideUserConsent(bool consent);
    // Foreground display is not simulated: notifications only reach the handlers.
    static void Init(const std::string& appId, NotificationHandler opened, NotificationHandler received);
    // The handlers given to Init are dropped (their owner is going away).
    static void RemoveHandlers();
    static void RegisterForPushNotifications();
    static void IdsAvailable(IdsHandler handler);
    static void SendTags(const std::map<std::string, std::string>& tags);

    // Reads one notification file's text; none (with the reason) when it is malformed.
    static std::optional<Notification> Parse(const std::string& text, std::string& error);
    // Looks into the folder now (the poll does this every second).
    static void Poll();

    // Tests.
    static bool HasConsent();
    static bool IsRegistered();
    static std::map<std::string, std::string> Tags();
    static int TagSends();
    // While failing, registration fails and no ids are reported.
    static void SetFailRegistration(bool fail);
};

}  // namespace engine
