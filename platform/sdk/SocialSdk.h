#pragma once
// Stand-in for a social-network SDK: an asynchronous initialisation (done on a worker thread,
// its completion handed to the main thread), activate app, app events with an optional value and
// parameters, and purchases. Sent items are written to analytics.log. Main thread for the calls.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace engine {

class SocialSdk {
public:
    // The network's own name, as its registration events spell it.
    static constexpr const char* kNetworkName = "social";

    // Completion runs on the main thread at a later frame; it runs after a failed start too
    // (IsInitialized then stays false).
    static void Init(std::function<void()> onInitComplete = {});
    static bool IsInitialized();
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                            const Json& parameters = nullptr);
    static void LogPurchase(double amount, const std::string& currency, const Json& parameters = nullptr);

    // Tests.
    static void SetFailInit(bool fail);
    static std::vector<Json> Sent();  // {"event" | "purchase", ...}
    static int Activations();
};

}  // namespace engine
