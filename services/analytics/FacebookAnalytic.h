#pragma once
// Reports to the social-network SDK as app events and purchases. Every report but the pause
// change is dropped while the SDK is not initialised; the SDK is initialised by the application
// start-up, and again on a resume when it is not yet.
#include "platform/data/Json.h"
#include "services/analytics/AnalyticProvider.h"

class FacebookAnalytic : public AnalyticProvider {
public:
    FacebookAnalytic() = default;

    void LevelUp(int level) override;
    void InitiatedCheckout(const std::string& itemId, const std::string& itemType, int numItems,
                           const std::string& currency, float price) override;
    void Purchase(const std::string& transactionContext, double price, const std::string& itemId,
                  const std::string& itemType, const std::string& level, const std::string& transactionId,
                  const std::string& currency, int numItems) override;
    void Subscription(const std::string& transactionContext, double price, const std::string& itemId,
                      const std::string& itemType, const std::string& level, const std::string& transactionId,
                      const std::string& currency, int numItems) override;
    void PurchaseCancelled(const std::string& itemId, const std::string& itemType, int numItems,
                           const std::string& currency, float price) override;
    void TutorialComplete() override;
    void SendConversionEvent(const std::string& id) override;
    void ApplicationPauseChanged(bool pauseStatus) override;
    void FacebookConnect() override;

private:
    engine::Json& GetEventData();

    engine::Json eventData;
};
