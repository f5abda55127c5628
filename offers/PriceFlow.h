#pragma once
// A player's price flow: the start tier, the patience before a price drop and the steps.
#include <string>

class PriceFlow {
public:
    std::string firstOffer;
    int expiration = 0;
    int downStep = 0;
    int upStep = 0;
    float specialFactor = 0;

    template <class V>
    void Members(V& v) {
        v("firstOffer", firstOffer);
        v("expiration", expiration);
        v("downStep", downStep);
        v("upStep", upStep);
        v("specialFactor", specialFactor);
    }
};
