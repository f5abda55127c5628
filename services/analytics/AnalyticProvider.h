/*
 * Supplies empty bodies for the reports of IAnalytic, so that a provider can be written as a
 * handful of overrides. Analytic calls the providers through the interface, and a report a
 * provider leaves alone ends here without an error. No body forwards to another one, so overriding
 * one report never brings in a related report or overload.
 */
#pragma once
// Base of the analytics providers: every report does nothing until a provider overrides it, so
// each provider shows only the reports it acts on.
#include "services/analytics/IAnalytic.h"

class AnalyticProvider : public IAnalytic {
public:
    void SendEvent(const std::string& eventName) override {}
    // Separate from the overload above: a provider that overrides only the plain version ignores
    // events with parameters. Overriding one also hides the other for calls made through the
    // derived type, though not for calls through IAnalytic.
    void SendEvent(const std::string& eventName, const AnalyticParameters& parameters) override {}
    // Both pointers can be null as far as an override knows, so test them before use as
    // EngineAnalytic does.
    void PriceFlowPerspective(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
                              long long gameBalance, int userAction, int converted) override {}
    void Offer(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
               long long gameBalance, int userAction, int converted) override {}
    // A provider that must act on withdrawn consent has to override this, since nothing happens by
    // default.
    void WithdrawConsent() override {}
    void LevelQuit(const std::string& levelName) override {}
    void LevelStart(const std::string& levelName) override {}
    void GameStart(const std::string& levelName) override {}
    void LevelUp(int level) override {}
    void GameOver(const std::string& levelName) override {}
    void ItemSpent(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                   const std::string& itemId, float balance) override {}
    void ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                      const std::string& itemId, float balance) override {}
    // The form without a balance is a report of its own and does not reach the one above.
    void ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                      const std::string& itemId) override {}
    void PushNotificationClick(const std::string& messageId) override {}
    void StoreItemClick(StoreType storeType, const std::string& itemId, const std::string& itemName) override {}
    void StoreOpened(StoreType storeType) override {}
    void ScreenVisit(const std::string& screenName) override {}
    void TutorialStep(int stepIndex, const std::string& tutorialId) override {}
    void TutorialStart() override {}
    void FirstInteraction() override {}
    void FlushEvents() override {}
    void InitiatedCheckout(const std::string& itemId, const std::string& itemType, int numItems,
                           const std::string& currency, float price) override {}
    void Purchase(const std::string& transactionContext, double price, const std::string& itemId,
                  const std::string& itemType, const std::string& level, const std::string& transactionId,
                  const std::string& currency, int numItems) override {}
    // Not passed on to Purchase; a provider that treats both alike has to call it itself, as
    // EngineAnalytic does.
    void Subscription(const std::string& transactionContext, double price, const std::string& itemId,
                      const std::string& itemType, const std::string& level, const std::string& transactionId,
                      const std::string& currency, int numItems) override {}
    void PurchaseCancelled(const std::string& itemId, const std::string& itemType, int numItems,
                           const std::string& currency, float price) override {}
    void PostAdAction(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) override {}
    void AdComplete(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) override {}
    void AdStart(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) override {}
    // Unlike the other ad reports, the network comes as text here and there is no placement.
    void AdTimeOut(bool rewarded, const std::string& advertisingNetwork) override {}
    void AdSkip(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) override {}
    void AdOffer(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) override {}
    void TutorialComplete() override {}
    void TutorialSkip() override {}
    void Login(const std::string& userId) override {}
    void SendConversionEvent(const std::string& id) override {}
    void ApplicationPauseChanged(bool pauseStatus) override {}
    // Errors are not turned into SendEvent calls, so a provider sees them only by overriding this.
    void SendError(const std::string& eventName, const AnalyticParameters& parameters) override {}
    void FacebookConnect() override {}
};
