#pragma once
// Offered when a spin is asked with none left: packs of spins through the store front. A bought
// pack adds its spins to the balance.
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "popups/AnimatorPopup.h"

class ShopProduct;

class OutOfSpinsPopup : public AnimatorPopup {
public:
    std::vector<engine::Ref<ShopProduct>> spinProducts;

    PopupType GetPopupType() const override { return PopupType::OutOfSpins; }
    void Show() override;
    void InitializeShop();
    void ShopProduct_Purchased(ShopProduct* product);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::SubscriptionSet purchased_;
};
