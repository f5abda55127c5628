#pragma once
// The in-app store stand-in. It works like the platform's store without leaving the machine:
// initialisation and each purchase are handled on a worker thread and answered on the main
// thread; what it would send to the store goes to "sdk.log" in the data folder. In the window a
// purchase asks a "Simulated store" confirmation; headless it approves on its own. Tests can make
// it fail and leave purchases to be delivered at the next start.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/IStoreListener.h"
#include "platform/sdk/StoreConfigurationBuilder.h"
#include "platform/sdk/StoreController.h"

namespace engine {

class StoreService {
public:
    struct Simulation {
        // The next initialisations fail with this reason.
        std::optional<StoreInitializationFailureReason> failInitialize;
        // Purchases fail with this reason (UserCancelled stands for the player saying no).
        std::optional<StorePurchaseFailureReason> failPurchase;
        // Purchases the store completed earlier that the game has not consumed yet: delivered
        // through ProcessPurchase right after the next initialisation.
        std::vector<std::string> unfinishedPurchases;
        // Ask the player in the window (default: only when not headless).
        std::optional<bool> askConfirmation;
    };

    // Registers the products and starts; the listener must stay alive until Shutdown or the next Initialize.
    static void Initialize(IStoreListener* listener, const StoreConfigurationBuilder& builder);
    // Forgets the listener; answers still on their way are dropped.
    static void Shutdown(IStoreListener* listener);
    static Simulation& Simulate();
    // The confirmation waiting for the player, if any (the window's overlay draws it).
    static std::optional<std::string> PendingConfirmation();
    // The player's answer to the pending confirmation.
    static void Confirm(bool approve);
    // The device's back key while the confirmation is up belongs to it and cancels it, as the
    // platform's purchase sheet does. False when none is up.
    static bool BackKey();

private:
    friend class StoreController;
    static void StartPurchase(StoreController& controller, const std::string& productId);
    static void Finish(const std::string& productId, std::optional<StorePurchaseFailureReason> failure);
};

}  // namespace engine
