/*
 * Shows one pack and takes its purchase from the button press to the Purchased event. Refresh
 * supplies the pack, and Buy listens for the store's answer, tells the ledger what the pack pays
 * and then starts the purchase. The labels are drawn again once the payment manager becomes ready,
 * since the price text depends on it.
 */
#include "store/ShopProduct.h"

#include <sstream>

#include "popups/system/ErrorPopup.h"
#include "popups/PopupsManager.h"
#include "services/analytics/Analytic.h"
#include "store/PaymentManager.h"
#include "store/PurchaseLedger.h"

using Tollgrove::Enums::PopupType;

void ShopProduct::Awake() {
    if (auto* button = Button.Get()) button->onClick.Set([this] { Buy(); });
    // This may find no manager yet; Buy looks again when it has none.
    paymentManager = PaymentManager::Instance();
}

void ShopProduct::Start() {
    PaymentManager* payments = paymentManager.Get();
    // A manager that is already initialized needs no subscription, because Refresh then reads the
    // store's price directly.
    if (payments && !payments->IsInitialized())
        initialized = payments->Initialized.Subscribe([this] { RefreshLabels(); });
}

void ShopProduct::OnDestroy() {
    initialized.Reset();
    Unsubscribe();
}

// Both outcomes are dropped together, since either one ends the purchase. A subscription left
// behind would answer a later purchase of the same product made elsewhere.
void ShopProduct::Unsubscribe() {
    succeeded.Reset();
    failed.Reset();
}

void ShopProduct::Refresh(const Tollgrove::Config::ShopInfo& info, const std::string& productCategory) {
    // The fields must be set before the labels are drawn, because RefreshLabels and PriceText read
    // them.
    ProductInfo = info;
    Category = productCategory;
    RefreshLabels();
}

std::string ShopProduct::PriceText() const {
    PaymentManager* payments = paymentManager.Get();
    if (payments && payments->IsInitialized()) return payments->GetProductPriceById(ProductInfo.ProductId);
    std::ostringstream cost;
    cost << ProductInfo.Cost;  // 0.99 reads 0.99, 2 reads 2
    return "$" + cost.str();
}

void ShopProduct::RefreshLabels() {
    if (!HasProduct()) return;
    if (auto* amount = Coins.Get()) amount->SetText(std::to_string(ProductInfo.Amount));
    if (auto* cost = Cost.Get()) cost->SetText(PriceText());
}

void ShopProduct::Buy() {
    if (HasProduct()) Analytic::StoreItemClick(StoreType::Premium, ProductInfo.ProductId, "");
    if (!paymentManager) paymentManager = PaymentManager::Instance();
    PaymentManager* payments = paymentManager.Get();
    if (HasProduct() && payments && payments->IsInitialized()) {
        // The id is copied because Refresh can put another pack in this view while the store is
        // still working; the handlers must go on matching the product that was bought.
        const std::string id = ProductInfo.ProductId;
        // Both handlers are in place before Purchase is called, so an answer given during that
        // call is not missed. The events carry results for other products too, hence the id
        // checks. A second press replaces the earlier subscriptions instead of adding to them.
        succeeded = payments->PurchaseSucceeded.Subscribe([this, id](const PurchaseArgs& e) {
            if (e.ProductId != id || !HasProduct()) return;
            Unsubscribe();
            Purchased.Raise(this);
        });
        failed = payments->PurchaseError.Subscribe([this, id](const PurchaseErrorArgs& e) {
            if (e.ProductId == id) Unsubscribe();  // the store front shows its own error
        });
        // What the pack pays goes into the save with the purchase itself.
        if (Category == "Coin") PurchaseLedger::Expect(id, ProductInfo.Amount, 0);
        else if (Category == "Gold") PurchaseLedger::Expect(id, 0, ProductInfo.Amount);
        payments->Purchase(id, PurchaseSource::Shop);
        return;
    }
    // Reached when the view has no product or the payment manager is absent or not initialized; no
    // purchase has been started.
    PopupsManager* popups = PopupsManager::Instance();
    auto* error = popups ? dynamic_cast<ErrorPopup*>(popups->Spawn(PopupType::Error)) : nullptr;
    if (!error) return;
    error->SetHeader("ATTENTION!");
    error->SetMessage("Iternet was lost! \nTry again a little later");
    popups->ShowOnTop(error, false);
}
