#pragma once
// The shop: the coin and gold-bar packs of the game settings, sold for real money. A bought pack
// shows the purchase confirmation; closing it raises WasPurchase, on which the economy hub credits
// the pack (without a hub, the purchase ledger credits it), and takes the pack out of the ledger
// that kept it in the save since the store completed it. Closing the shop enters CloseShop.
#include <memory>
#include <string>
#include <vector>

#include "game_core/economy/PurchasedProductParams.h"
#include "game_core/economy/Shop.h"
#include "platform/engine/Event.h"
#include "popups/AnimatorPopup.h"

class ShopProduct;

class ShopPopup : public AnimatorPopup {
public:
    // A bought pack's confirmation was closed: its listener (the economy hub) credits it.
    inline static engine::Event<const PurchasedProductParams&> WasPurchase;

    std::vector<engine::Ref<ShopProduct>> Coins;
    std::vector<engine::Ref<ShopProduct>> Golds;

    PopupType GetPopupType() const override { return PopupType::Shop; }
    void Show() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PackPurchased(ShopProduct* product);
    void ConfirmationClosed();
    void Fill(const std::vector<engine::Ref<ShopProduct>>& views, const std::vector<Tollgrove::Config::ShopInfo>& packs,
              const char* category);

    PurchasedProductParams param{0, 0};
    std::string paramProductId;
    std::shared_ptr<Tollgrove::Config::Shop> shop;
    engine::SubscriptionSet subscriptions_;
    engine::Subscription confirmationClosed_;
};

// The shop as the popup kind ShopiOS; nothing in the game spawns it.
class ShopIOS : public ShopPopup {
public:
    PopupType GetPopupType() const override { return PopupType::ShopiOS; }
};
