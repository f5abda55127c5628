/*
 * Defines the common set of reports that the game can make and a provider can receive. All of them
 * are pure virtual and return nothing, so a caller gets no word on whether a report was sent, held
 * or dropped. The providers here derive from AnalyticProvider and override the reports they care
 * about. Offers are passed as pointers to types that are merely declared, which keeps the offers
 * headers out of this one.
 */
#pragma once
// What one analytics provider is told. The facade (Analytic) hands every report to each provider
// in turn; each provider decides what, if anything, it sends on.
#include <cstdint>
#include <map>
#include <string>

#include "platform/data/Json.h"
#include "services/analytics/AcquisitionType.h"
#include "services/analytics/AdvertisingNetwork.h"
#include "services/StoreType.h"

// The offers' records (defined with the offers engine).
class OfferItem;
class ProductInfo;
// The fixed underlying type lets the enum be passed by value without its list of values; it must
// match the full definition.
enum class ScenarioLocation : std::int32_t;

using AnalyticParameters = std::map<std::string, engine::Json>;

// A report added here has to get a body in AnalyticProvider or in each concrete provider, or those
// classes become abstract and can no longer be created.
class IAnalytic {
public:
    // Lets a provider be deleted through an IAnalytic pointer.
    virtual ~IAnalytic() = default;

    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void SendEvent(const std::string& eventName, const AnalyticParameters& parameters) = 0;
    virtual void PriceFlowPerspective(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
                                      long long gameBalance, int userAction, int converted) = 0;
    // FirebaseAnalytic accepts null for the offer and for the product, so an implementation should
    // not assume that either is there.
    virtual void Offer(const OfferItem* offerItem, ScenarioLocation locationID, const ProductInfo* product,
                       long long gameBalance, int userAction, int converted) = 0;
    virtual void WithdrawConsent() = 0;
    virtual void LevelQuit(const std::string& levelName) = 0;
    virtual void LevelStart(const std::string& levelName) = 0;
    virtual void GameStart(const std::string& levelName) = 0;
    virtual void LevelUp(int level) = 0;
    virtual void GameOver(const std::string& levelName) = 0;
    // Whether the currency type is used is up to the provider: EngineAnalytic has a conversion for
    // it, FirebaseAnalytic ignores it.
    virtual void ItemSpent(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                           const std::string& itemId, float balance) = 0;
    virtual void ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                              const std::string& itemId, float balance) = 0;
    // For gains whose resulting balance is not known; passing 0 to the longer overload would
    // report a real balance of 0.
    virtual void ItemAcquired(AcquisitionType currencyType, const std::string& transactionContext, float amount,
                              const std::string& itemId) = 0;
    virtual void PushNotificationClick(const std::string& messageId) = 0;
    virtual void StoreItemClick(StoreType storeType, const std::string& itemId, const std::string& itemName) = 0;
    virtual void StoreOpened(StoreType storeType) = 0;
    virtual void ScreenVisit(const std::string& screenName) = 0;
    virtual void TutorialStep(int stepIndex, const std::string& tutorialId) = 0;
    virtual void TutorialStart() = 0;
    virtual void FirstInteraction() = 0;
    virtual void FlushEvents() = 0;
    // The price is a float here but a double in Purchase. Widened to double, 19.99 becomes about
    // 19.98999977, so the two amounts should not be compared for equality.
    virtual void InitiatedCheckout(const std::string& itemId, const std::string& itemType, int numItems,
                                   const std::string& currency, float price) = 0;
    // price: the amount as the store reports it.
    virtual void Purchase(const std::string& transactionContext, double price, const std::string& itemId,
                          const std::string& itemType, const std::string& level, const std::string& transactionId,
                          const std::string& currency, int numItems) = 0;
    // Has the same parameters as Purchase, which lets FacebookAnalytic and FirebaseAnalytic
    // forward it there unchanged.
    virtual void Subscription(const std::string& transactionContext, double price, const std::string& itemId,
                              const std::string& itemType, const std::string& level, const std::string& transactionId,
                              const std::string& currency, int numItems) = 0;
    virtual void PurchaseCancelled(const std::string& itemId, const std::string& itemType, int numItems,
                                   const std::string& currency, float price) = 0;
    virtual void PostAdAction(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) = 0;
    virtual void AdComplete(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) = 0;
    virtual void AdStart(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) = 0;
    // Unlike the other ad reports, this one names the network as text and has no placement.
    virtual void AdTimeOut(bool rewarded, const std::string& advertisingNetwork) = 0;
    virtual void AdSkip(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) = 0;
    virtual void AdOffer(bool rewarded, AdvertisingNetwork advertisingNetwork, const std::string& placementId) = 0;
    virtual void TutorialComplete() = 0;
    virtual void TutorialSkip() = 0;
    virtual void Login(const std::string& userId) = 0;
    virtual void SendConversionEvent(const std::string& id) = 0;
    // True when the game is paused, false when it resumes; FacebookAnalytic acts on the resume.
    virtual void ApplicationPauseChanged(bool pauseStatus) = 0;
    virtual void SendError(const std::string& eventName, const AnalyticParameters& parameters) = 0;
    virtual void FacebookConnect() = 0;
};
