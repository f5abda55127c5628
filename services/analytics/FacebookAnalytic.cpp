/*
 * Turns a handful of game reports into the social SDK's app events and purchases. Each method
 * first checks that the SDK is initialised, then fills the shared eventData map where parameters
 * are needed and hands it to the SDK in the same call. ApplicationPauseChanged is the exception:
 * on a resume it starts the SDK if necessary.
 */
#include "services/analytics/FacebookAnalytic.h"

#include "platform/sdk/SocialSdk.h"

using engine::SocialSdk;

// Assigning a fresh object drops the keys of the previous report; otherwise fb_currency from a
// checkout would turn up in the next level report.
engine::Json& FacebookAnalytic::GetEventData() {
    eventData = engine::Json::object();
    return eventData;
}

void FacebookAnalytic::LevelUp(int level) {
    if (!SocialSdk::IsInitialized()) return;
    auto& data = GetEventData();
    data["fb_level"] = level;
    SocialSdk::LogAppEvent("fb_mobile_level_achieved", 1.0f, data);
}

// The price travels as the event's value, not as a key in the map. Empty ids and types are sent as
// they are, unlike in Purchase.
void FacebookAnalytic::InitiatedCheckout(const std::string& itemId, const std::string& itemType, int numItems,
                                         const std::string& currency, float price) {
    if (!SocialSdk::IsInitialized()) return;
    auto& data = GetEventData();
    data["fb_content_id"] = itemId;
    data["fb_content_type"] = itemType;
    data["fb_num_items"] = numItems;
    data["fb_payment_info_available"] = 1;
    data["fb_currency"] = currency;
    SocialSdk::LogAppEvent("fb_mobile_initiated_checkout", price, data);
}

void FacebookAnalytic::Purchase(const std::string&, double price, const std::string& itemId,
                                const std::string& itemType, const std::string&, const std::string&,
                                const std::string& currency, int numItems) {
    // The SDK refuses a purchase without a currency.
    if (!SocialSdk::IsInitialized() || currency.empty()) return;
    auto& data = GetEventData();
    data["fb_num_items"] = numItems;
    // An empty type or id is left out: with no type but an id, the map holds fb_num_items,
    // fb_content_id and fb_currency.
    if (!itemType.empty()) data["fb_content_type"] = itemType;
    if (!itemId.empty()) data["fb_content_id"] = itemId;
    data["fb_currency"] = currency;
    SocialSdk::LogPurchase(price, currency, data);
}

// Reported as an ordinary purchase, so the currency check in Purchase applies here too.
void FacebookAnalytic::Subscription(const std::string& transactionContext, double price, const std::string& itemId,
                                    const std::string& itemType, const std::string& level,
                                    const std::string& transactionId, const std::string& currency, int numItems) {
    Purchase(transactionContext, price, itemId, itemType, level, transactionId, currency, numItems);
}

void FacebookAnalytic::PurchaseCancelled(const std::string& itemId, const std::string& itemType, int numItems,
                                         const std::string& currency, float price) {
    if (!SocialSdk::IsInitialized()) return;
    auto& data = GetEventData();
    data["fb_num_items"] = numItems;
    data["fb_content_type"] = itemType;
    data["fb_content_id"] = itemId;
    data["fb_currency"] = currency;
    SocialSdk::LogAppEvent("fb_mobile_purchase_cancelled", price, data);
}

void FacebookAnalytic::TutorialComplete() {
    if (SocialSdk::IsInitialized()) SocialSdk::LogAppEvent("fb_mobile_tutorial_completion");
}

void FacebookAnalytic::SendConversionEvent(const std::string& id) {
    if (SocialSdk::IsInitialized()) SocialSdk::LogAppEvent(id);
}

void FacebookAnalytic::ApplicationPauseChanged(bool pauseStatus) {
    // Going into the background reports nothing; false means the game has resumed.
    if (pauseStatus) return;
    if (SocialSdk::IsInitialized()) SocialSdk::ActivateApp();
    else SocialSdk::Init([] { SocialSdk::ActivateApp(); });
}

void FacebookAnalytic::FacebookConnect() {
    if (!SocialSdk::IsInitialized()) return;
    auto& data = GetEventData();
    data["fb_registration_method"] = SocialSdk::kNetworkName;
    SocialSdk::LogAppEvent("fb_mobile_complete_registration", 1.0f, data);
}
