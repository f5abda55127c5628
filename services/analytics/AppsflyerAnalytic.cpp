/*
 * Starts the attribution SDK in the constructor and then forwards a narrow choice of reports to
 * it. Plain and conversion events share one path, SendAllowed, which drops names outside the set
 * filled at construction; level-ups pass a milestone test instead. Reports not overridden, such as
 * subscriptions or events with parameters, end in the empty bodies of AnalyticProvider.
 */
#include "services/analytics/AppsflyerAnalytic.h"

#include "framework/StringFormat.h"
#include "platform/sdk/AttributionSdk.h"

using engine::AttributionSdk;

AppsflyerAnalytic::AppsflyerAnalytic(const std::string& devKey) {
    // Names must match exactly; a new event stays unsent by SendAllowed until it is added here.
    availableEvents = {"rate_in_store_yes",     "rate_in_store_no",    "ad_watched_admob",    "ad_watched_chartboost",
                       "ad_watched_tapjoy",     "ad_watched_vungle",   "ad_watched_applovin", "ad_watched_facebook"};
    // Set ahead of Init and Start, so the choice is in place before the SDK runs.
    AttributionSdk::SetCollectImei(false);
    AttributionSdk::Init(devKey);
    AttributionSdk::Start();
    AttributionSdk::AnonymizeUser(false);
    initialized = true;
}

bool AppsflyerAnalytic::IsLevelMilestone(int level) {
    if (level == 1 || level == 2 || level == 5 || level == 10) return true;
    // Above 10 only full tens up to 100 count: 20 and 100 pass, 15 and 110 do not.
    return level > 10 && level <= 100 && level % 10 == 0;
}

void AppsflyerAnalytic::SendAllowed(const std::string& name) {
    if (initialized && availableEvents.count(name)) AttributionSdk::SendEvent(name, empty);
}

void AppsflyerAnalytic::SendEvent(const std::string& eventName) { SendAllowed(eventName); }
void AppsflyerAnalytic::SendConversionEvent(const std::string& id) { SendAllowed(id); }

void AppsflyerAnalytic::WithdrawConsent() {
    if (initialized) AttributionSdk::AnonymizeUser(true);
}

void AppsflyerAnalytic::LevelUp(int level) {
    // Goes to the SDK directly, since names such as level_20 are not in availableEvents.
    if (initialized && IsLevelMilestone(level)) AttributionSdk::SendEvent("level_" + std::to_string(level), empty);
}

void AppsflyerAnalytic::Purchase(const std::string&, double price, const std::string& itemId, const std::string&,
                                 const std::string&, const std::string& transactionId, const std::string& currency,
                                 int) {
    if (!initialized) return;
    AttributionSdk::SendEvent("af_purchase", {{"af_revenue", StringFormat::Invariant(price)},
                                              {"af_currency", currency},
                                              {"af_content_id", itemId},
                                              {"af_receipt_id", transactionId},
                                              {"af_validated", "true"}});
}

void AppsflyerAnalytic::Login(const std::string& userId) {
    if (initialized) AttributionSdk::SetCustomerUserId(userId);
}
