/*
 * Receives the game's reports and passes them to AnalyticsService in that service's own terms.
 * Currency, store and ad reports bring the game's enums, for which the static Convert overloads
 * give the service's values. The private helpers take a kind string, so reports with the same
 * arguments can share one path. Parameters are gathered in a single JSON member, so one instance
 * builds one report at a time. Reports not overridden here, such as Login or PurchaseCancelled,
 * are left to AnalyticProvider.
 */
#pragma once
// Reports to the engine's own analytics service: its standard events, custom events with a
// parameter map, and the flush. The game's currency, store and network kinds are converted to the
// service's own; a value outside them throws std::out_of_range.
#include "platform/sdk/AnalyticsService.h"
#include "services/analytics/AnalyticProvider.h"

class EngineAnalytic : public AnalyticProvider {
public:
    EngineAnalytic() = default;

    // Overriding this overload hides the name-only SendEvent for calls made on an EngineAnalytic
    // directly; through an IAnalytic reference both remain callable.
    void SendEvent(const std::string& eventName, const AnalyticParameters& parameters) override;
    void PriceFlowPerspective(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
                              long long gameBalance, int userAction, int converted) override;
    void Offer(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
               long long gameBalance, int userAction, int converted) override;
    void LevelQuit(const std::string& levelName) override;
    void LevelStart(const std::string& levelName) override;
    void GameStart(const std::string& levelName) override;
    void LevelUp(int level) override;
    void GameOver(const std::string& levelName) override;
    void ItemSpent(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                   const std::string& itemId, float balance) override;
    void ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                      const std::string& itemId, float balance) override;
    void ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                      const std::string& itemId) override;
    void PushNotificationClick(const std::string& messageId) override;
    void StoreItemClick(StoreType storeType, const std::string& itemId, const std::string& itemName) override;
    void StoreOpened(StoreType storeType) override;
    void ScreenVisit(const std::string& screenName) override;
    void TutorialStep(int stepIndex, const std::string& tutorialId) override;
    void TutorialStart() override;
    void FirstInteraction() override;
    void FlushEvents() override;
    void Purchase(const std::string& transactionContext, double price, const std::string& itemId,
                  const std::string& itemType, const std::string& level, const std::string& transactionId,
                  const std::string& currency, int numItems) override;
    void Subscription(const std::string& transactionContext, double price, const std::string& itemId,
                      const std::string& itemType, const std::string& level, const std::string& transactionId,
                      const std::string& currency, int numItems) override;
    void PostAdAction(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) override;
    void AdComplete(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) override;
    void AdStart(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) override;
    // The network comes as text and without a placement, so this report fits neither the Convert
    // overloads nor the signature of AdEvent.
    void AdTimeOut(bool rewarded, const std::string& advertisingNetwork) override;
    void AdSkip(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) override;
    void AdOffer(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) override;
    void TutorialComplete() override;
    void TutorialSkip() override;
    void SendConversionEvent(const std::string& id) override;
    void SendError(const std::string& eventName, const AnalyticParameters& parameters) override;

    // The argument's type picks the overload. A kind added to the game's enum needs its
    // counterpart here as well, or reports that carry it throw.
    static engine::AnalyticsService::CurrencyType Convert(AcquisitionType acquisitionType);
    static engine::AnalyticsService::StoreType Convert(StoreType storeType);
    static engine::AnalyticsService::AdvertisingNetwork Convert(AdvertisingNetwork network);

private:
    // The one parameter map, cleared for each use.
    engine::Json& GetEventData();
    // Takes what PriceFlowPerspective and Offer have in common except the product, which a caller
    // has to add itself if it is to be sent.
    void OfferEntries(const OfferItem* offerItem, ScenarioLocation locationID, long long gameBalance, int userAction,
                      int converted);
    // The kind tells apart the ad reports that share these three arguments, such as AdStart and
    // AdSkip.
    void AdEvent(const char* kind, bool rewarded, AdvertisingNetwork network, const std::string& placementId);
    // The balance is a pointer so that a report without one can pass null, which stays distinct
    // from a real balance of 0.
    void Currency(const char* kind, AcquisitionType currencyType, const std::string& transactionContext, float amount,
                  const std::string& itemId, const float* balance);

    // A reference from GetEventData points at this member, so its contents last until the next
    // call replaces them.
    engine::Json eventData;
};
