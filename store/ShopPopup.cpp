/*
 * Fills the shop's views with the configured packs and carries a bought pack from the store's
 * success to its payment. Show pairs views with packs, a view's Purchased event leads to
 * PackPurchased, and closing the confirmation leads to ConfirmationClosed, which settles the
 * ledger. The reward and product id wait in param and paramProductId between those last two steps.
 */
#include "store/ShopPopup.h"

#include <stdexcept>

#include "framework/log/Logger.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "offers/OffersManager.h"
#include "popups/PopupsManager.h"
#include "services/analytics/Analytic.h"
#include "store/PurchaseConfirmationPopup.h"
#include "store/PurchaseLedger.h"
#include "store/ShopProduct.h"

void ShopPopup::Start() {
    for (const auto* list : {&Coins, &Golds})
        for (const auto& view : *list)
            if (auto* product = view.Get())
                subscriptions_ += product->Purchased.Subscribe([this](ShopProduct* p) { PackPurchased(p); });
    // The handler captures nothing from the popup, so it looks the offers manager up at the moment
    // of closing and does nothing without one.
    subscriptions_ += Hided().Subscribe([](IPopup*, PopupType) {
        if (auto* offers = OffersManager::Instance())
            offers->EnterToOfferLocation(ScenarioLocation::CloseShop, nullptr);
    });
}

// Handlers that hold this popup's pointer must go before the popup does, or a later event would
// call into a destroyed object.
void ShopPopup::OnDestroy() {
    subscriptions_.Clear();
    confirmationClosed_.Reset();
}

void ShopPopup::Show() {
    AnimatorPopup::Show();
    Analytic::StoreOpened(StoreType::Premium);
    // The settings are read again on each opening, so changed packs appear the next time. Without
    // a shop the popup is already open and reported by this point, and its views keep what they
    // had.
    const auto& settings = GameContext::GameSettings();
    shop = settings ? settings->Shop : nullptr;
    if (!shop) {
        Logger::LogError("The shop has no packs: the game settings have no shop");
        return;
    }
    Fill(Coins, shop->Coins, "Coin");
    Fill(Golds, shop->Golds, "Gold");
}

// Views and packs are matched by position: with three views and two packs, views 0 and 1 are
// filled and view 2 is hidden. Packs beyond the last view are not shown. A null view still uses up
// its position, so the later pairs do not shift.
void ShopPopup::Fill(const std::vector<engine::Ref<ShopProduct>>& views,
                     const std::vector<Tollgrove::Config::ShopInfo>& packs, const char* category) {
    for (size_t i = 0; i < views.size(); ++i) {
        ShopProduct* view = views[i].Get();
        if (!view) continue;
        // More views than packs is a content error: such a view stays without a pack.
        if (i >= packs.size()) {
            Logger::LogErrorFormat("The shop has no {0} pack for view {1}", "UNGROUPED", category, i);
            view->gameObject()->SetActive(false);
            continue;
        }
        // An earlier opening may have hidden this view for want of a pack.
        view->gameObject()->SetActive(true);
        view->Refresh(packs[i], category);
    }
}

void ShopPopup::PackPurchased(ShopProduct* product) {
    if (!product) return;
    int coins = 0, golds = 0;
    // The configured amount is only the first value for the reward; an unpaid ledger entry
    // replaces it below. A category other than these two throws before param or paramProductId
    // changes.
    if (product->Category == "Coin") coins = product->ProductInfo.Amount;
    else if (product->Category == "Gold") golds = product->ProductInfo.Amount;
    else throw std::out_of_range("category " + product->Category);
    param = PurchasedProductParams(coins, golds);
    paramProductId = product->ProductInfo.ProductId;
    PopupsManager* popups = PopupsManager::Instance();
    auto* confirmation =
        popups ? dynamic_cast<PurchaseConfirmationPopup*>(popups->Spawn(PopupType::PurchaseConfirmation)) : nullptr;
    if (!confirmation) {
        // Paid all the same; the confirmation only shows it.
        ConfirmationClosed();
        return;
    }
    // What the ledger holds is what will be paid.
    if (PurchaseLedger::IsUnpaid(paramProductId)) param.Reward = PurchaseLedger::RewardOf(paramProductId);
    confirmation->SetReward(param.Reward);
    confirmationClosed_ = confirmation->ClickCloseButton().Subscribe([this](IPopup*) { ConfirmationClosed(); });
    popups->ShowOnTop(confirmation, false);
}

void ShopPopup::ConfirmationClosed() {
    // The subscription ends first, so one confirmation cannot settle twice. Subscribers are then
    // checked before Grant, because a ledger credit on top of the hub's would pay the pack twice.
    confirmationClosed_.Reset();
    // The economy hub credits on WasPurchase where there is one (in the rooms); elsewhere the
    // ledger credits. Either way the pack leaves the ledger in the same write that pays it.
    if (WasPurchase.HasSubscribers())
        PurchaseLedger::Grant(paramProductId, [this](const PurchaseLedger::Entry&) { WasPurchase.Raise(param); });
    else if (PurchaseLedger::Grant(paramProductId))
        WasPurchase.Raise(param);
}
