/*
 * Translates reports into named events of the engine's analytics service, with their values as
 * JSON. Small reports build their data in place, while offers, currency changes and purchases fill
 * the shared eventData, which GetEventData empties first. The Convert overloads map the game's
 * enums to the service's and throw on a value they do not list, before the event is sent. Helpers
 * such as OfferEntries, Currency and AdEvent hold the fields that several reports have in common.
 */
#include "services/analytics/EngineAnalytic.h"

#include <stdexcept>

#include "offers/OfferItem.h"
#include "offers/ProductInfo.h"
#include "offers/ScenarioLocation.h"

using engine::AnalyticsService;
using engine::Json;

namespace {
Json ToJson(const AnalyticParameters& parameters) {
    // Starting from an object means that a report without parameters still carries an empty
    // object.
    Json data = Json::object();
    for (const auto& [key, value] : parameters) data[key] = value;
    return data;
}
}  // namespace

// Empties the shared object and returns a reference to it, so that fields of the previous event,
// such as balance or product, cannot leak into the next one. A second call wipes whatever the
// first caller has filled in, so each report must fill and send its data before another one
// starts.
Json& EngineAnalytic::GetEventData() {
    eventData = Json::object();
    return eventData;
}

AnalyticsService::CurrencyType EngineAnalytic::Convert(AcquisitionType acquisitionType) {
    switch (acquisitionType) {
        case AcquisitionType::Soft: return AnalyticsService::CurrencyType::Soft;
        case AcquisitionType::Premium: return AnalyticsService::CurrencyType::Premium;
    }
    // Reached only by a value without a case above, such as a number cast to the enum. When the
    // report came through Analytic::FanOut, the exception is swallowed there and the providers
    // after this one miss the report too.
    throw std::out_of_range("acquisitionType");
}

AnalyticsService::StoreType EngineAnalytic::Convert(StoreType storeType) {
    switch (storeType) {
        case StoreType::Soft: return AnalyticsService::StoreType::Soft;
        case StoreType::Premium: return AnalyticsService::StoreType::Premium;
    }
    throw std::out_of_range("storeType");
}

// A new network needs a case here, or each ad report that carries it throws instead of being sent.
AnalyticsService::AdvertisingNetwork EngineAnalytic::Convert(AdvertisingNetwork network) {
    switch (network) {
        case AdvertisingNetwork::None: return AnalyticsService::AdvertisingNetwork::None;
        case AdvertisingNetwork::AdMob: return AnalyticsService::AdvertisingNetwork::AdMob;
        case AdvertisingNetwork::AppLovin: return AnalyticsService::AdvertisingNetwork::AppLovin;
        case AdvertisingNetwork::Chartboost: return AnalyticsService::AdvertisingNetwork::Chartboost;
        case AdvertisingNetwork::Vungle: return AnalyticsService::AdvertisingNetwork::Vungle;
        // The service has no kind of its own for this mediation network.
        case AdvertisingNetwork::Helium: return AnalyticsService::AdvertisingNetwork::Chartboost;
    }
    throw std::out_of_range("network");
}

void EngineAnalytic::SendEvent(const std::string& eventName, const AnalyticParameters& parameters) {
    AnalyticsService::CustomEvent(eventName, ToJson(parameters));
}

// Writes the fields shared by both offer reports. It must run before a caller adds its product
// fields, because it clears eventData. A null offerItem gives empty strings for category, sequence
// and id, so those keys are present in each event.
void EngineAnalytic::OfferEntries(const OfferItem* offerItem, ScenarioLocation locationID, long long gameBalance,
                                  int userAction, int converted) {
    auto& data = GetEventData();
    data["category"] = offerItem ? offerItem->Category : "";
    data["sequence"] = offerItem ? offerItem->Sequence : "";
    data["id"] = offerItem ? offerItem->Id : "";
    data["location"] = ScenarioLocationName(locationID);
    data["balance"] = gameBalance;
    data["action"] = userAction;
    data["converted"] = converted;
}

void EngineAnalytic::PriceFlowPerspective(const OfferItem* offerItem, ScenarioLocation locationID,
                                          const ProductInfo* product, long long gameBalance, int userAction,
                                          int converted) {
    OfferEntries(offerItem, locationID, gameBalance, userAction, converted);
    // A null product leaves both keys out, whereas a product with an unset value sends that key as
    // an empty string.
    if (product) {
        eventData["real_product_is"] = product->real_product_is.value_or("");
        eventData["real_product_was"] = product->real_product_was.value_or("");
    }
    AnalyticsService::CustomEvent("price_flow_perspective", eventData);
}

void EngineAnalytic::Offer(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
                           long long gameBalance, int userAction, int converted) {
    OfferEntries(offerItem, locationID, gameBalance, userAction, converted);
    // Only the current real_product_is value is sent here, under the key product; real_product_was
    // belongs to the price flow event alone.
    if (product) eventData["product"] = product->real_product_is.value_or("");
    AnalyticsService::CustomEvent("offer", eventData);
}

void EngineAnalytic::LevelQuit(const std::string& levelName) {
    AnalyticsService::StandardEvent("level_quit", {{"level_name", levelName}});
}
void EngineAnalytic::LevelStart(const std::string& levelName) {
    AnalyticsService::StandardEvent("level_start", {{"level_name", levelName}});
}
void EngineAnalytic::GameStart(const std::string& levelName) {
    AnalyticsService::StandardEvent("game_start", {{"level_name", levelName}});
}
// Sent for each level with the index as a number, without the milestone filter that
// AppsflyerAnalytic applies.
void EngineAnalytic::LevelUp(int level) { AnalyticsService::StandardEvent("level_up", {{"level_index", level}}); }
void EngineAnalytic::GameOver(const std::string& levelName) {
    AnalyticsService::StandardEvent("game_over", {{"level_name", levelName}});
}

// Common path of the spent and acquired reports; kind is the event name. The balance is a pointer
// so that null can mean there is none to report: the key is then left out. A balance of 0 is still
// sent, because the test is on the pointer and not on the number.
void EngineAnalytic::Currency(const char* kind, AcquisitionType currencyType, const std::string& transactionContext,
                              float amount, const std::string& itemId, const float* balance) {
    // Converted before GetEventData, so an unlisted currency throws while eventData is still
    // untouched.
    auto currency = Convert(currencyType);
    auto& data = GetEventData();
    data["currency_type"] = AnalyticsService::Name(currency);
    data["transaction_context"] = transactionContext;
    data["amount"] = amount;
    data["item_id"] = itemId;
    if (balance) data["balance"] = *balance;
    AnalyticsService::StandardEvent(kind, data);
}

void EngineAnalytic::ItemSpent(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                               const std::string& itemId, float balance) {
    // The address is that of this call's own parameter, which lives until Currency returns;
    // Currency reads the number and must not keep the pointer.
    Currency("item_spent", currencyType, transactionContext, amount, itemId, &balance);
}
void EngineAnalytic::ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                                  const std::string& itemId, float balance) {
    Currency("item_acquired", currencyType, transactionContext, amount, itemId, &balance);
}
void EngineAnalytic::ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                                  const std::string& itemId) {
    // With null the event has the same name as the overload above but no balance key, so 50 coins
    // acquired this way report an amount of 50 and nothing about the total.
    Currency("item_acquired", currencyType, transactionContext, amount, itemId, nullptr);
}

void EngineAnalytic::PushNotificationClick(const std::string& messageId) {
    AnalyticsService::StandardEvent("push_notification_click", {{"message_id", messageId}});
}
void EngineAnalytic::StoreItemClick(StoreType storeType, const std::string& itemId, const std::string& itemName) {
    // Convert runs while the arguments are being built, so an unlisted store type throws and no
    // event goes out.
    AnalyticsService::StandardEvent("store_item_click", {{"type", AnalyticsService::Name(Convert(storeType))},
                                                         {"item_id", itemId},
                                                         {"item_name", itemName}});
}
void EngineAnalytic::StoreOpened(StoreType storeType) {
    AnalyticsService::StandardEvent("store_opened", {{"type", AnalyticsService::Name(Convert(storeType))}});
}
void EngineAnalytic::ScreenVisit(const std::string& screenName) {
    AnalyticsService::StandardEvent("screen_visit", {{"screen_name", screenName}});
}
void EngineAnalytic::TutorialStep(int stepIndex, const std::string& tutorialId) {
    AnalyticsService::StandardEvent("tutorial_step", {{"step_index", stepIndex}, {"tutorial_id", tutorialId}});
}
void EngineAnalytic::TutorialStart() { AnalyticsService::StandardEvent("tutorial_start"); }
void EngineAnalytic::FirstInteraction() { AnalyticsService::StandardEvent("first_interaction"); }
void EngineAnalytic::FlushEvents() { AnalyticsService::Flush(); }

// The last two parameters, currency and item count, are unnamed because the event does not carry
// them; price is sent as a bare number.
void EngineAnalytic::Purchase(const std::string& transactionContext, double price, const std::string& itemId,
                              const std::string& itemType, const std::string& level, const std::string& transactionId,
                              const std::string&, int) {
    auto& data = GetEventData();
    data["transaction_context"] = transactionContext;
    data["price"] = price;
    data["item_id"] = itemId;
    data["item_type"] = itemType;
    data["level"] = level;
    data["transaction_id"] = transactionId;
    AnalyticsService::StandardEvent("iap_transaction", data);
}

void EngineAnalytic::Subscription(const std::string& transactionContext, double price, const std::string& itemId,
                                  const std::string& itemType, const std::string& level,
                                  const std::string& transactionId, const std::string& currency, int numItems) {
    // A subscription therefore arrives as iap_transaction too, and only its field values, such as
    // item_type, can tell it from a purchase.
    Purchase(transactionContext, price, itemId, itemType, level, transactionId, currency, numItems);
}

// Common path of the ad reports that name their network by enum; kind is the event name. The name
// sent is that of the converted value, so an ad_start for Helium is reported with the service's
// name for Chartboost.
void EngineAnalytic::AdEvent(const char* kind, bool rewarded, AdvertisingNetwork network,
                             const std::string& placementId) {
    auto converted = Convert(network);
    AnalyticsService::StandardEvent(kind, {{"rewarded", rewarded},
                                           {"network", AnalyticsService::Name(converted)},
                                           {"placement_id", placementId}});
}

void EngineAnalytic::PostAdAction(bool rewarded, AdvertisingNetwork network, const std::string& placementId) {
    AdEvent("post_ad_action", rewarded, network, placementId);
}
void EngineAnalytic::AdComplete(bool rewarded, AdvertisingNetwork network, const std::string& placementId) {
    AdEvent("ad_complete", rewarded, network, placementId);
}
void EngineAnalytic::AdStart(bool rewarded, AdvertisingNetwork network, const std::string& placementId) {
    AdEvent("ad_start", rewarded, network, placementId);
}
void EngineAnalytic::AdTimeOut(bool rewarded, const std::string& advertisingNetwork) {
    // The network is free text here, so it skips Convert and cannot fail on an unknown name. It
    // goes out as a custom event, unlike the other ad reports.
    AnalyticsService::CustomEvent("ad_time_out", {{"network", advertisingNetwork}, {"rewarded", rewarded}});
}
void EngineAnalytic::AdSkip(bool rewarded, AdvertisingNetwork network, const std::string& placementId) {
    AdEvent("ad_skip", rewarded, network, placementId);
}
void EngineAnalytic::AdOffer(bool rewarded, AdvertisingNetwork network, const std::string& placementId) {
    AdEvent("ad_offer", rewarded, network, placementId);
}

void EngineAnalytic::TutorialComplete() { AnalyticsService::StandardEvent("tutorial_complete"); }
void EngineAnalytic::TutorialSkip() { AnalyticsService::StandardEvent("tutorial_skip"); }
// The id itself becomes the event name and no data is added; limiting it to once per installation
// is up to Analytic.
void EngineAnalytic::SendConversionEvent(const std::string& id) { AnalyticsService::CustomEvent(id); }

void EngineAnalytic::SendError(const std::string& eventName, const AnalyticParameters& parameters) {
    // Built just like an event with parameters, so only the name and parameters chosen by the
    // caller mark it as an error.
    AnalyticsService::CustomEvent(eventName, ToJson(parameters));
}
