#pragma once
// The tag "od_plconfig": per locale, the number of tiers its prices are shifted by.
#include <optional>

#include "offers/OrderedDictionary.h"

class LocaleConfig {
public:
    std::optional<OrderedDictionary<int>> localizations;

    template <class V>
    void Members(V& v) {
        v("localizations", localizations);
    }
};
