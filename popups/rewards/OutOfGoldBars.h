#pragma once
// Opened by screens and offers that cost gold bars when the player has too few. Its buttons
// answer at once.
#include "popups/rewards/OutOfCurrencyPopup.h"

class OutOfGoldBars : public OutOfCurrencyPopup {
public:
    PopupType GetPopupType() const override { return PopupType::OutOfGoldBars; }

protected:
    ScenarioLocation Location() const override { return ScenarioLocation::OutOfGoldBarsWindow; }
};
