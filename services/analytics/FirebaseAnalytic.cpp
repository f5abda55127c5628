/*
 * Turns game reports into SDK calls wrapped in closures, which run at once or wait for the
 * dependency check. Most reports go through Log, which packs a name and parameters into such a
 * closure; those that also set user properties call Report themselves. The constructor starts the
 * check, and OnDependencies, posted to the main thread, flips the state, sets the user properties
 * and then plays back what was held. Until that answer is in, Report touches the held list and so
 * must be called on the main thread.
 */
#include "services/analytics/FirebaseAnalytic.h"

#include "framework/Dispatcher.h"
#include "framework/StringFormat.h"
#include "game_core/player/Player.h"
#include "offers/OfferItem.h"
#include "offers/ProductInfo.h"
#include "offers/ScenarioLocation.h"
#include "platform/core/Log.h"

using Sdk = engine::AnalyticsMobileSdk;
using Parameters = std::vector<Sdk::Parameter>;

// The player is not owned and is read when the check answers, so it must still exist at that
// point, or be null.
FirebaseAnalytic::FirebaseAnalytic(Player* player) : ready_(std::make_shared<Readiness>()) {
    ready_->player = player;
    // A local copy is captured because naming ready_ in the lambda would capture this, and the
    // provider may be gone by then.
    auto ready = ready_;
    Sdk::CheckAndFixDependenciesAsync([ready](Sdk::DependencyStatus status) {
        // The player's record and the held reports belong to the main thread.
        Dispatcher::Post([ready, status] { OnDependencies(ready, status); });
    });
}

void FirebaseAnalytic::OnDependencies(const std::shared_ptr<Readiness>& ready, Sdk::DependencyStatus status) {
    // The list is taken over first, so both outcomes leave nothing held: on failure the local copy
    // dies with the return, on success it is played back below. A moved-from vector has no
    // guaranteed contents, hence the clear.
    auto held = std::move(ready->held);
    ready->held.clear();
    if (status != Sdk::DependencyStatus::Available) {
        ready->failed = true;
        engine::Log::Error("Could not resolve all mobile analytics dependencies: status " +
                           std::to_string(static_cast<int>(status)));
        return;
    }
    // From here on Report runs closures directly instead of holding them.
    ready->initialized = true;
    Sdk::SetAnalyticsCollectionEnabled(true);
    SetUserProperties(*ready);
    // Playback follows the order of arrival and comes after the user properties. A purchase held
    // during launch therefore sets purchaser to 1 after SetStatistic may have set it to 0; the
    // other order would lose it.
    for (auto& report : held) report();
}

void FirebaseAnalytic::Report(std::function<void()> report) {
    if (IsInitialized()) report();
    else if (!ready_->failed && ready_->held.size() < kMaxHeld) ready_->held.push_back(std::move(report));
}

void FirebaseAnalytic::SetUserProperties(const Readiness& ready) {
    Sdk::SetUserProperty(Sdk::kUserPropertySignUpMethod, "Playfab");
    SetStatistic(ready);
}

void FirebaseAnalytic::SetStatistic(const Readiness& ready) {
    // Without a player record these three properties stay unset, while the sign-up method has
    // already been set by the caller.
    if (!ready.player || !ready.player->Info || !ready.player->Info->Statistic) return;
    const auto& statistic = ready.player->Statistic();
    Sdk::SetUserProperty("first_launch", statistic.FirstLaunchDay());
    Sdk::SetUserProperty("day", std::to_string(statistic.GetCurrentDay()));
    // A flag, not a count: three purchases give 1, just as one does.
    Sdk::SetUserProperty("purchaser", statistic.PurchaseCount() > 0 ? "1" : "0");
}

void FirebaseAnalytic::Log(const std::string& name, const Parameters& parameters) {
    // Name and parameters are captured by copy, since a held closure runs after the caller's own
    // strings may be gone.
    Report([name, parameters] { Sdk::LogEvent(name, parameters); });
}

void FirebaseAnalytic::SendEvent(const std::string& eventName) { Log(eventName); }

void FirebaseAnalytic::SendEvent(const std::string& eventName, const AnalyticParameters& parameters) {
    Parameters texts;
    for (const auto& [key, value] : parameters)
        texts.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    Log(eventName, texts);
}

void FirebaseAnalytic::Offer(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
                             long long, int userAction, int converted) {
    // A missing offer still produces the event, with empty id, sequence and category. The game
    // balance is not sent.
    Parameters parameters{{Sdk::kParameterItemId, offerItem ? offerItem->Id : ""},
                          {"sequence", offerItem ? offerItem->Sequence : ""},
                          {Sdk::kParameterItemCategory, offerItem ? offerItem->Category : ""},
                          {"location", ScenarioLocationName(locationID)},
                          {"userAction", userAction},
                          {"converted", converted}};
    // No product means no such parameter, whereas a product without a real_product_is value sends
    // it empty.
    if (product) parameters.emplace_back("product", product->real_product_is.value_or(""));
    Log(Sdk::kEventPresentOffer, parameters);
}

void FirebaseAnalytic::LevelQuit(const std::string& levelName) { Log("level_quit", {{"level_name", levelName}}); }
void FirebaseAnalytic::LevelStart(const std::string& levelName) { Log("level_start", {{"level_name", levelName}}); }
void FirebaseAnalytic::GameStart(const std::string& levelName) { Log("game_start", {{"level_name", levelName}}); }
void FirebaseAnalytic::GameOver(const std::string& levelName) { Log("game_over", {{"level_name", levelName}}); }

void FirebaseAnalytic::LevelUp(int level) {
    // Property and event share one closure, so the level is set before its event is logged, and a
    // held level-up takes one place in the list.
    Report([level] {
        Sdk::SetUserProperty("level", std::to_string(level));
        Sdk::LogEvent(Sdk::kEventLevelUp, {{Sdk::kParameterLevel, level}});
    });
}

// The item id is sent as the currency name; the callers drop the AcquisitionType they are given.
void FirebaseAnalytic::Currency(const char* name, const std::string& transactionContext, float amount,
                                const std::string& itemId, const float* balance) {
    Parameters parameters{{Sdk::kParameterValue, static_cast<double>(amount)},
                          {Sdk::kParameterVirtualCurrencyName, itemId},
                          {"transactionContext", transactionContext}};
    // The value is copied here, before Log may hold the report, so the pointer to the caller's
    // argument need not outlive this call. Null leaves the parameter out, while a balance of 0 is
    // sent.
    if (balance) parameters.emplace_back("balance", static_cast<double>(*balance));
    Log(name, parameters);
}

void FirebaseAnalytic::ItemSpent(AcquisitionType, const std::string& transactionContext, float amount,
                                 const std::string& itemId, float balance) {
    Currency(Sdk::kEventSpendVirtualCurrency, transactionContext, amount, itemId, &balance);
}
void FirebaseAnalytic::ItemAcquired(AcquisitionType, const std::string& transactionContext, float amount,
                                    const std::string& itemId, float balance) {
    Currency(Sdk::kEventEarnVirtualCurrency, transactionContext, amount, itemId, &balance);
}
void FirebaseAnalytic::ItemAcquired(AcquisitionType, const std::string& transactionContext, float amount,
                                    const std::string& itemId) {
    Currency(Sdk::kEventEarnVirtualCurrency, transactionContext, amount, itemId, nullptr);
}

void FirebaseAnalytic::PushNotificationClick(const std::string& messageId) {
    Log("push_notification_click", {{"message_id", messageId}});
}
void FirebaseAnalytic::TutorialStart() { Log(Sdk::kEventTutorialBegin); }

// Shared by started and cancelled checkouts. The item type fills the SDK's item name, and both
// callers leave out the number of items.
void FirebaseAnalytic::Checkout(const char* name, const std::string& itemId, const std::string& itemType,
                                const std::string& currency, float price) {
    Log(name, {{Sdk::kParameterItemId, itemId},
               {Sdk::kParameterItemName, itemType},
               {Sdk::kParameterCurrency, currency},
               {Sdk::kParameterPrice, static_cast<double>(price)}});
}

void FirebaseAnalytic::InitiatedCheckout(const std::string& itemId, const std::string& itemType, int,
                                         const std::string& currency, float price) {
    Checkout(Sdk::kEventBeginCheckout, itemId, itemType, currency, price);
}

// Logs no event and ignores its arguments; it just marks the user as a purchaser. Subscription
// comes through here as well.
void FirebaseAnalytic::Purchase(const std::string&, double, const std::string&, const std::string&,
                                const std::string&, const std::string&, const std::string&, int) {
    Report([] { Sdk::SetUserProperty("purchaser", "1"); });
}

void FirebaseAnalytic::Subscription(const std::string& transactionContext, double price, const std::string& itemId,
                                    const std::string& itemType, const std::string& level,
                                    const std::string& transactionId, const std::string& currency, int numItems) {
    Purchase(transactionContext, price, itemId, itemType, level, transactionId, currency, numItems);
}

void FirebaseAnalytic::PurchaseCancelled(const std::string& itemId, const std::string& itemType, int,
                                         const std::string& currency, float price) {
    Checkout("purchase_cancelled", itemId, itemType, currency, price);
}

void FirebaseAnalytic::TutorialComplete() { Log(Sdk::kEventTutorialComplete); }
void FirebaseAnalytic::TutorialSkip() { Log("tutorial_skip"); }

void FirebaseAnalytic::Login(const std::string& userId) {
    // The user id is set ahead of the login event, and one closure keeps the three calls together
    // if they have to wait.
    Report([userId] {
        Sdk::SetUserId(userId);
        Sdk::SetUserProperty("playfab_id", userId);
        Sdk::LogEvent(Sdk::kEventLogin, {{Sdk::kParameterSignUpMethod, "Playfab"}});
    });
}

// The conversion id itself serves as the event name.
void FirebaseAnalytic::SendConversionEvent(const std::string& id) { Log(id); }
void FirebaseAnalytic::FacebookConnect() { Log("facebook_connect"); }
