#pragma once
// One side banner: how often it is picked and shown, its view and what it gives.
#include "game_core/catalog/Sort.h"
#include "platform/data/Json.h"
#include "popups/PopupType.h"

namespace Tollgrove::Config {

class BannerData {
public:
    int Weight = 0;
    float MaxShowingTime = 0;
    float MinTimeBetweenShows = 0;
    // The offer location entered from the banner's ad button, as the configuration gives it
    // (null when the banner has none); the offers read it.
    engine::Json AdLocation;
    Enums::PopupType View = Enums::PopupType::OutOfCoins;
    Enums::Sort SpecialCoin = Enums::Sort::Blue;
    int Golds = 0;
    bool AvailableLeft = false;
    bool AvailableRight = false;

    template <class V>
    void Members(V& v) {
        v("Weight", Weight);
        v("MaxShowingTime", MaxShowingTime);
        v("MinTimeBetweenShows", MinTimeBetweenShows);
        v("AdLocation", AdLocation);
        v("View", View);
        v("SpecialCoin", SpecialCoin);
        v("Golds", Golds);
        v("AvailableLeft", AvailableLeft);
        v("AvailableRight", AvailableRight);
    }
};

}  // namespace Tollgrove::Config
