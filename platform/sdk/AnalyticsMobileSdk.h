#pragma once
// Stand-in for a mobile analytics SDK: an asynchronous dependency check before first use (its
// continuation runs on the SDK's worker thread, as the real task continuation may), events with
// typed parameters, user properties and a user id. Each call is written to analytics.log.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/data/Json.h"

namespace engine {

class AnalyticsMobileSdk {
public:
    enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t, double> value;
        Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
        Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
        Parameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
        Parameter(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
        Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    };

    // The SDK's own names for its predefined events, parameters and user properties.
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kEventPresentOffer = "present_offer";
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* kEventTutorialBegin = "tutorial_begin";
    static constexpr const char* kEventTutorialComplete = "tutorial_complete";
    static constexpr const char* kEventBeginCheckout = "begin_checkout";
    static constexpr const char* kParameterItemId = "item_id";
    static constexpr const char* kParameterItemName = "item_name";
    static constexpr const char* kParameterItemCategory = "item_category";
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* kParameterCurrency = "currency";
    static constexpr const char* kParameterPrice = "price";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterSignUpMethod = "sign_up_method";
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    // Runs the check on a worker thread and calls continuation there with the status.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& userId);

    // Tests.
    static void SetDependencyStatus(DependencyStatus status);
    static std::vector<Json> Events();  // {"event", "params"}
    static std::map<std::string, std::string> UserProperties();
    static std::string UserId();
};

}  // namespace engine
