#pragma once
// Base of the banner popups (ad banners for free coins and gold bars, side banners). They show
// outside the popup manager's queue, and the popup manager tells nobody when one is shown.
#include "game_core/economy/BannerData.h"
#include "popups/AnimatorPopup.h"

class BannerPopup : public AnimatorPopup {
public:
    // Called before the view is shown.
    virtual void SetBanner(const Tollgrove::Config::BannerData& data) { bannerData = data; }
    const Tollgrove::Config::BannerData& Banner() const { return bannerData; }

protected:
    // Hides the banner after its MaxShowingTime of game time.
    engine::Routine HideAfterShowingTime();

    Tollgrove::Config::BannerData bannerData;
};
