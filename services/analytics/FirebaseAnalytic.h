#pragma once
// Reports to the mobile analytics SDK: events with typed parameters, user properties and the
// user id. The SDK's asynchronous dependency check answers on a pool thread; its answer is handed
// to the main thread, where the player's record can be read. Reports made before the answer are
// held (the launch's own events come before it) and sent once it is in; a failed check leaves the
// provider silent for the run and drops what it held.
#include <atomic>
#include <functional>
#include <vector>
#include <memory>

#include "platform/sdk/AnalyticsMobileSdk.h"
#include "services/analytics/AnalyticProvider.h"

class Player;

class FirebaseAnalytic : public AnalyticProvider {
public:
    // player: the player whose statistics become user properties (may be none in tests).
    explicit FirebaseAnalytic(Player* player);

    bool IsInitialized() const { return ready_->initialized.load(); }

    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const AnalyticParameters& parameters) override;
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
    void TutorialStart() override;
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
    void TutorialSkip() override;
    void Login(const std::string& userId) override;
    void SendConversionEvent(const std::string& id) override;
    void FacebookConnect() override;

private:
    // Shared with the dependency check's continuation, which may outlive this provider.
    struct Readiness {
        Player* player = nullptr;
        std::atomic<bool> initialized{false};
        bool failed = false;
        std::vector<std::function<void()>> held;  // main thread only
    };
    static constexpr size_t kMaxHeld = 100;

    // Runs report now when ready, else holds it (up to kMaxHeld) until the check has answered.
    void Report(std::function<void()> report);

    static void OnDependencies(const std::shared_ptr<Readiness>& ready,
                               engine::AnalyticsMobileSdk::DependencyStatus status);
    static void SetUserProperties(const Readiness& ready);
    static void SetStatistic(const Readiness& ready);
    void Log(const std::string& name, const std::vector<engine::AnalyticsMobileSdk::Parameter>& parameters = {});
    void Checkout(const char* name, const std::string& itemId, const std::string& itemType,
                  const std::string& currency, float price);
    void Currency(const char* name, const std::string& transactionContext, float amount, const std::string& itemId,
                  const float* balance);

    std::shared_ptr<Readiness> ready_;
};
