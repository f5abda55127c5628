#pragma once
// A button that opens the shop over whatever is on screen.
#include "popups/widgets/Button.h"

class ShopButton : public Tollgrove::UI::Buttons::Button {
public:
    void Click() override;
};
