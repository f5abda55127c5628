#pragma once
// One pack on the shop (or the out-of-spins popup): its amount, its price and a buy button that
// buys its own product through the store front and says when that purchase completed.
#include <string>

#include "game_core/economy/ShopInfo.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

class PaymentManager;

class ShopProduct : public engine::Behaviour {
public:
    engine::Ref<engine::UIButton> Button;
    engine::Ref<engine::UILabel> Coins;
    engine::Ref<engine::UILabel> Cost;
    // "Coin", "Gold" or "Spin".
    std::string Category;
    Tollgrove::Config::ShopInfo ProductInfo;
    engine::Event<ShopProduct*> Purchased;

    void Refresh(const Tollgrove::Config::ShopInfo& info, const std::string& productCategory);
    // The buy button's step.
    void Buy();
    // The price shown: the store's, or "$" and the configured cost before the store is ready.
    std::string PriceText() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshLabels();
    bool HasProduct() const { return !ProductInfo.ProductId.empty(); }
    void Unsubscribe();

    engine::Ref<PaymentManager> paymentManager;
    engine::Subscription initialized, succeeded, failed;
};
