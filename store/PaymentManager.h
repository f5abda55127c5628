#pragma once
// The one manager between the game and the in-app store. At start it registers the product
// catalog and initialises the store, retrying every 10 s of game time after a failure; then it
// sells products by id and reports each outcome through PurchaseSucceeded / PurchaseError. It
// grants nothing: the view that asked listens, matches the product id and grants its reward.
// Every completed purchase is first written to the player's save (PurchaseLedger), so what the
// player paid for is granted at the next start when the game stops before the view grants it.
#include <functional>
#include <string>

#include "framework/BaseSingleton.h"
#include "platform/engine/Event.h"
#include "platform/sdk/IStoreListener.h"
#include "platform/sdk/StoreConfigurationBuilder.h"
#include "store/PurchaseArgs.h"
#include "store/PurchaseErrorArgs.h"
#include "store/PurchaseSource.h"

class PaymentManager : public BaseGenericSingleton<PaymentManager>, public engine::IStoreListener {
public:
    static constexpr float REINITIALIZE_SECONDS = 10;

    PurchaseSource LastPurchaseSource = PurchaseSource::Unknown;
    engine::Event<const PurchaseErrorArgs&> PurchaseError;
    engine::Event<const PurchaseArgs&> PurchaseSucceeded;
    engine::Event<> Initialized;

    // What a purchase shows around itself: the wait view while the store works (the loading
    // screen's unless set) and the error alert after a failure other than the player's own cancel
    // (the popup manager's unless set).
    inline static std::function<void()> ShowWaitView;
    inline static std::function<void()> HideWaitView;
    inline static std::function<void()> ShowStorePurchaseErrorAlert;

    bool IsInitialized() const { return isInitialized; }
    // Before the store is initialised this fails at once, inside the call.
    void Purchase(const std::string& sku, PurchaseSource source);
    // The store's price text ("$0.99"); "" before initialisation or for an unknown product.
    std::string GetProductPriceById(const std::string& sku) const;
    // The player's purchase count in the saved statistics; 0 without a player.
    int PurchaseCount() const;
    void SetPurchaseCount(int value);
    // Initialises the store again with the kept products.
    void Init();

    void OnInitializeFailed(engine::StoreInitializationFailureReason reason) override;
    ProcessingResult ProcessPurchase(const engine::StoreProduct& product) override;
    void OnPurchaseFailed(const engine::StoreProduct& product, engine::StorePurchaseFailureReason reason) override;
    void OnInitialized(engine::StoreController& controller) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Reinitialize();
    // The player's record exists: pay what an earlier run left unpaid, and have the store deliver
    // again what came before there was a save to write it to.
    void SessionStarted();
    static void Call(const std::function<void()>& hook);
    static void HideWait();

    engine::StoreController* storeController = nullptr;
    engine::StoreConfigurationBuilder builder;
    bool isInitialized = false;
    bool deferredPurchases = false;
    engine::Subscription sessionStart;
};
