#pragma once
// What the in-app store tells the game; every call arrives on the main thread.
#include "platform/sdk/StoreFailureReasons.h"
#include "platform/sdk/StoreProduct.h"

namespace engine {

class StoreController;

class IStoreListener {
public:
    enum class ProcessingResult { Complete, Pending };

    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(StoreInitializationFailureReason reason) = 0;
    // Complete consumes the purchase; Pending has it delivered again at the next start.
    virtual ProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason) = 0;
    // The controller stays valid until the store is initialised again or shut down.
    virtual void OnInitialized(StoreController& controller) = 0;
};

}  // namespace engine
