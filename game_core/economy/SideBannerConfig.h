#pragma once
// Side-banner timing and the banners to pick from.
#include <vector>

#include "game_core/economy/BannerData.h"

namespace Tollgrove::Config {

class SideBannerConfig {
public:
    float MinTimeBetweenBanners = 0;
    float TimeBetweenBannersChecks = 0;
    std::vector<BannerData> Banners;

    template <class V>
    void Members(V& v) {
        v("MinTimeBetweenBanners", MinTimeBetweenBanners);
        v("TimeBetweenBannersChecks", TimeBetweenBannersChecks);
        v("Banners", Banners);
    }
};

}  // namespace Tollgrove::Config
