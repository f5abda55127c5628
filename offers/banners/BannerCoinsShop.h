#pragma once
// The shop button on a banner view: opens the shop, at once when no popup is up, otherwise
// after the topmost one has hidden.
#include "popups/widgets/Button.h"

class BannerCoinsShop : public Tollgrove::UI::Buttons::Button {
public:
    void Click() override;
};
