#pragma once
// The one host of every offer view: each view is a copy of a template placed under it.
#include "popups/AnimatorPopup.h"

class OfferPopup : public AnimatorPopup {
public:
    PopupType GetPopupType() const override { return PopupType::Offer; }
};
