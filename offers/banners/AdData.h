#pragma once
// The ad part of an offer: its providers, tried in order, and the ad kind ("Interstitial",
// "RewardedVideo" or "OfferWall").
#include <optional>
#include <string>
#include <vector>

#include "offers/config/AdProviderAndPlacementData.h"

class AdData {
public:
    std::optional<std::vector<AdProviderAndPlacementData>> adProviders;
    std::string adType;

    template <class V>
    void Members(V& v) {
        v("adProviders", adProviders);
        v("adType", adType);
    }
};
