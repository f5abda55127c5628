#pragma once
// The boosts popup: special coins (and a puzzle piece) sold for gold bars by its BoostProducts.
#include "popups/AnimatorPopup.h"

class BoostsPopup : public AnimatorPopup {
public:
    PopupType GetPopupType() const override { return PopupType::Boosts; }
    void Show() override;
};
