#pragma once
// The small side banner. It stays beside the table while other popups come and go, so the popup
// manager does not count it among the popups on screen.
#include "offers/SideBannerPopup.h"

class SideBannerSmallPopup : public SideBannerPopup {
public:
    Tollgrove::Enums::PopupType GetPopupType() const override { return Tollgrove::Enums::PopupType::SideBannerSmall; }
};
