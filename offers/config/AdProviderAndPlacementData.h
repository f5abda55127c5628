#pragma once
// One ad source an ad offer may use: the provider's key and its placement.
#include <string>

class AdProviderAndPlacementData {
public:
    std::string provider;
    std::string placement;
    std::string tag;

    template <class V>
    void Members(V& v) {
        v("provider", provider);
        v("placement", placement);
        v("tag", tag);
    }
};
