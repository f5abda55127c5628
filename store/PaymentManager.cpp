/*
 * Drives the in-app store. Start gathers the catalog's products and calls Init, which is answered
 * by OnInitialized or by OnInitializeFailed, and the latter waits and calls Init again. A sale
 * goes from Purchase to the store's controller and comes back through ProcessPurchase or
 * OnPurchaseFailed. ProcessPurchase answers Complete only once the ledger has saved the purchase;
 * otherwise it answers Pending and sets deferredPurchases, which makes the next session start
 * initialise the store again.
 */
#include "store/PaymentManager.h"

#include "framework/startup/ApplicationManager.h"
#include "framework/startup/LoadingScreen.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "game_core/player/Player.h"
#include "popups/PopupsManager.h"
#include "platform/engine/Engine.h"
#include "platform/net/Network.h"
#include "platform/sdk/StoreCatalog.h"
#include "platform/sdk/StoreController.h"
#include "platform/sdk/StoreService.h"
#include "services/analytics/Analytic.h"
#include "store/PurchaseLedger.h"

void PaymentManager::Call(const std::function<void()>& hook) {
    if (hook) engine::Engine::Guard("PaymentManager", hook);
}

void PaymentManager::HideWait() {
    if (HideWaitView) Call(HideWaitView);
    else if (LoadingScreen* screen = LoadingScreen::Instance()) screen->HideWaitView();
}

void PaymentManager::Start() {
    builder = engine::StoreConfigurationBuilder();
    builder.simulatedStoreMode = engine::StoreConfigurationBuilder::SimulatedStoreMode::StandardUser;
    for (const auto& product : engine::StoreCatalog::LoadDefault().products) builder.AddProduct(product);
    // Subscribed before Init, so a session that starts while the store is still initialising is
    // not missed.
    if (ApplicationManager* app = ApplicationManager::Instance())
        sessionStart = app->SessionStart.Subscribe([this] { SessionStarted(); });
    Init();
}

void PaymentManager::SessionStarted() {
    // The ledger is paid before the store is asked to deliver again, so this pass handles just the
    // entries already in the save.
    if (int paid = PurchaseLedger::GrantAll(); paid > 0)
        Logger::LogFormat("Granted {0} purchase(s) an earlier run had not granted", LoggerGroups::BILLING, paid);
    if (deferredPurchases) {
        // Cleared before Init: a purchase delivered again may have to be deferred once more, and
        // that must not be overwritten.
        deferredPurchases = false;
        Init();
    }
}

void PaymentManager::OnDestroy() {
    // Only the manager that is the singleton shuts the store down; the end of a duplicate leaves
    // it running.
    if (Instance() == this) engine::StoreService::Shutdown(this);
}

void PaymentManager::Init() { engine::StoreService::Initialize(this, builder); }

void PaymentManager::OnInitialized(engine::StoreController& controller) {
    storeController = &controller;
    isInitialized = true;
    Initialized.Raise();
}

void PaymentManager::OnInitializeFailed(engine::StoreInitializationFailureReason reason) {
    Analytic::SendEventFormat("Failed to Initialize Store  error {0} internetReachability {1}",
                              std::string(engine::StoreFailureName(reason)),
                              std::string(engine::Network::Name(engine::Network::Reachability())));
    StartRoutine(Reinitialize());
}

engine::Routine PaymentManager::Reinitialize() {
    // Both branches wait at least one interval, so a failing store is not asked in a tight loop.
    // Offline, the network is looked at every 10 s: if it returns after 25 s, Init runs at 30 s.
    if (engine::Network::IsReachable()) {
        co_await engine::WaitForSeconds(REINITIALIZE_SECONDS);
    } else {
        do {
            co_await engine::WaitForSeconds(REINITIALIZE_SECONDS);
        } while (!engine::Network::IsReachable());
    }
    Init();
}

void PaymentManager::Purchase(const std::string& sku, PurchaseSource source) {
    if (!isInitialized || !storeController) {
        PurchaseError.Raise(PurchaseErrorArgs{sku});
        return;
    }
    if (ShowWaitView) Call(ShowWaitView);
    else if (LoadingScreen* screen = LoadingScreen::Instance()) screen->ShowWaitView();  // also keeps touches off the shop
    // Set before the store is called, because ProcessPurchase reads it for the ledger and the
    // analytics; the store's product does not carry it.
    LastPurchaseSource = source;
    storeController->InitiatePurchase(sku);
}

engine::IStoreListener::ProcessingResult PaymentManager::ProcessPurchase(const engine::StoreProduct& product) {
    Player* player = Player::Instance();
    if (!player || !player->Info) {
        // No save to keep it in yet: the store keeps it and delivers it again once there is one.
        deferredPurchases = true;
        return ProcessingResult::Pending;
    }
    // Raised before Record, whose save then includes it. If the write fails the count is taken
    // back: 4 becomes 5, then 4 again.
    SetPurchaseCount(PurchaseCount() + 1);
    // On disk, count included, before anyone hears of it and before the store forgets it.
    if (!PurchaseLedger::Record(product.id, product.transactionId, LastPurchaseSource)) {
        SetPurchaseCount(PurchaseCount() - 1);
        deferredPurchases = true;
        HideWait();
        // Pending leaves the purchase with the store; answering Complete here would lose it, since
        // the ledger holds nothing.
        return ProcessingResult::Pending;
    }
    // The entry is already in the ledger at this point, so a listener can pay it out with
    // PurchaseLedger::Grant.
    PurchaseSucceeded.Raise(PurchaseArgs{product.id});
    HideWait();
    Analytic::Purchase(PurchaseSourceName(LastPurchaseSource), product.localizedPrice, product.id, "", "",
                       product.transactionId, product.isoCurrencyCode);
    return ProcessingResult::Complete;
}

void PaymentManager::OnPurchaseFailed(const engine::StoreProduct& product, engine::StorePurchaseFailureReason reason) {
    PurchaseError.Raise(PurchaseErrorArgs{product.id});
    // The wait view goes and the event is sent for a cancelled purchase too; only the alert is
    // left out.
    HideWait();
    Analytic::SendEventFormat("Failed to Purchase productId {0} PurchaseFailureReason {1} internetReachability {2}",
                              product.id, std::string(engine::StoreFailureName(reason)),
                              std::string(engine::Network::Name(engine::Network::Reachability())));
    // The player said no in the store's own dialog: nothing went wrong, so nothing to apologise for.
    if (reason == engine::StorePurchaseFailureReason::UserCancelled) return;
    if (ShowStorePurchaseErrorAlert) Call(ShowStorePurchaseErrorAlert);
    else if (PopupsManager* popups = PopupsManager::Instance()) popups->ShowStorePurchaseErrorAlert();
}

std::string PaymentManager::GetProductPriceById(const std::string& sku) const {
    if (!isInitialized || !storeController) return "";
    const engine::StoreProduct* product = storeController->WithID(sku);
    return product ? product->localizedPriceString : "";
}

int PaymentManager::PurchaseCount() const {
    Player* player = Player::Instance();
    return player && player->Info && player->Info->Statistic ? player->Statistic().PurchaseCount() : 0;
}

void PaymentManager::SetPurchaseCount(int value) {
    Player* player = Player::Instance();
    // Without a player or statistics the value is dropped, and PurchaseCount goes on answering 0.
    if (player && player->Info && player->Info->Statistic) player->Statistic().SetPurchaseCount(value);
}
