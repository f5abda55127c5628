#pragma once
// The tag "od_tconfig": price tiers ("tier_3") to their coin amounts, in rising order.
#include <optional>

#include "offers/OrderedDictionary.h"

class TiersConfig {
public:
    std::optional<OrderedDictionary<int>> items;

    template <class V>
    void Members(V& v) {
        v("items", items);
    }
};
