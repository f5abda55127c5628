#pragma once
// The big side banner: buys its special coin for gold bars (the coin drops at the collector once
// the banner has hidden), or opens the shop for more gold bars.
#include "game_core/economy/PurchasedProductParams.h"
#include "offers/banners/SideBannerPopup.h"
#include "platform/ui/UIButton.h"

class SideBannerBigPopup : public SideBannerPopup {
public:
    // A special coin was bought: the reward holds 0 coins and the gold bars it cost.
    inline static engine::Event<const PurchasedProductParams&> PurchasedProductOffer;

    engine::Ref<engine::UIButton> GoldButton;
    engine::Ref<engine::UIButton> GetGoldBarsButton;

    Tollgrove::Enums::PopupType GetPopupType() const override { return Tollgrove::Enums::PopupType::SideBannerBig; }

protected:
    void OnCreated() override;

private:
    void Gold();
    void Purchase();
    void OpenShop();
    engine::Subscription purchaseOnHide;
};
