#pragma once
// The one place every subsystem reports to. Each report goes to every provider in a fixed order;
// before StartApplication there are none and reports are dropped. No failure of a provider ever
// reaches the caller. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/StringFormat.h"
#include "services/analytics/IAnalytic.h"

class Analytic {
public:
    using Providers = std::vector<std::shared_ptr<IAnalytic>>;

    // Registers the game's four providers (engine, mobile analytics, social, attribution) and
    // hooks the error log.
    static void StartApplication();
    // The same with the given providers, in report order (tests, and the providers' own start-up).
    static void StartApplication(Providers providers);
    static bool IsStarted() { return analytics_.has_value(); }

    static void SendEvent(const std::string& name);
    static void SendEvent(const std::string& eventName, const AnalyticParameters& parameters);
    static void SendError(const std::string& eventName, const AnalyticParameters& parameters);
    // name is a composite format ("{0}"); a failure to format drops the report.
    static void SendEventFormat(const std::string& name, const std::vector<StringFormat::Arg>& arguments);
    template <class... A>
    static void SendEventFormat(const std::string& name, const A&... arguments) {
        SendEventFormat(name, std::vector<StringFormat::Arg>{StringFormat::Arg(arguments)...});
    }
    // Sent at most once per installation: the name is remembered in the preferences.
    static void SendConversionEvent(const std::string& name);
    static bool WasEventSent(const std::string& name);
    static void RecordEventSending(const std::string& name);

    static void PriceFlowPerspective(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
                                     long long gameBalance, int userAction, int converted);
    static void Offer(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
                      long long gameBalance, int userAction, int converted);
    static void WithdrawConsent();
    static void LevelQuit(const std::string& levelName);
    static void LevelStart(const std::string& levelName);
    static void GameStart(const std::string& levelName);
    static void LevelUp(int newLevelIndex);
    static void GameOver(const std::string& levelName);
    static void ItemSpent(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                          const std::string& itemId, float balance);
    static void ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                             const std::string& itemId, float balance);
    static void ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                             const std::string& itemId);
    static void PushNotificationClick(const std::string& messageId);
    static void StoreItemClick(StoreType storeType, const std::string& itemId, const std::string& itemName);
    static void StoreOpened(StoreType storeType);
    static void ScreenVisit(const std::string& screenName);
    static void TutorialStep(int stepIndex, const std::string& tutorialId);
    static void TutorialStart();
    static void FirstInteraction();
    static void FlushEvents();
    static void InitiatedCheckout(const std::string& itemId, const std::string& itemType, int numItems,
                                  const std::string& currency, float price);
    // One item each; a failing provider is logged and the next still gets the report.
    static void Purchase(const std::string& transactionContext, double price, const std::string& itemId,
                         const std::string& itemType, const std::string& level, const std::string& transactionId,
                         const std::string& currency);
    static void Subscription(const std::string& transactionContext, double price, const std::string& itemId,
                             const std::string& itemType, const std::string& level, const std::string& transactionId,
                             const std::string& currency);
    static void PurchaseCancelled(const std::string& itemId, const std::string& itemType, int numItems,
                                  const std::string& currency, float price);
    static void PostAdAction(bool rewarded, AdvertisingNetwork network, const std::string& placementId);
    static void AdComplete(bool rewarded, AdvertisingNetwork network, const std::string& placementId);
    static void AdStart(bool rewarded, AdvertisingNetwork network, const std::string& placementId);
    static void AdTimeOut(bool rewarded, const std::string& advertisingNetwork);
    static void AdSkip(bool rewarded, AdvertisingNetwork network, const std::string& placementId);
    static void AdOffer(bool rewarded, AdvertisingNetwork network, const std::string& placementId);
    static void TutorialComplete();
    static void TutorialSkip();
    static void Login(const std::string& playFabId);
    static void ApplicationPauseChanged(bool pauseStatus);
    static void FacebookConnect();

private:
    // Hands the report to each provider in order; the first that fails ends it, silently.
    template <class Call>
    static void FanOut(const Call& call) {
        if (!analytics_) return;
        Providers providers = *analytics_;
        try {
            for (const auto& provider : providers) call(*provider);
        } catch (...) {
        }
    }
    static void PurchaseLike(const char* failureFormat, const std::string& transactionContext, double price,
                             const std::string& itemId, const std::string& itemType, const std::string& level,
                             const std::string& transactionId, const std::string& currency, bool subscription);
    static void HookErrorLog();
    static void OnLogMessage(const std::string& message);

    inline static std::optional<Providers> analytics_;
};
