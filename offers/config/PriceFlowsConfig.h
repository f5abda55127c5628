#pragma once
// The tag "od_pfconfig": the configured price flows by name, in configuration order.
#include <optional>

#include "offers/OrderedDictionary.h"
#include "offers/PriceFlow.h"

class PriceFlowsConfig {
public:
    std::optional<OrderedDictionary<PriceFlow>> flows;

    template <class V>
    void Members(V& v) {
        v("flows", flows);
    }
};
