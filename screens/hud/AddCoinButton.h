#pragma once
// The coin counter's button: opens the shop over whatever shows.
#include "popups/widgets/Button.h"

class AddCoinButton : public Tollgrove::UI::Buttons::Button {
public:
    void Click() override;
};
