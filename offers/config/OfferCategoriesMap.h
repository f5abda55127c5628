#pragma once
// Category name to category type: what an offer of that category does.
#include <optional>
#include <string>

#include "offers/OrderedDictionary.h"

class OfferCategoriesMap {
public:
    OfferCategoriesMap() {
        map.Set("monetization", 0);
        map.Set("ad", 1);
        map.Set("social", 2);
    }
    OrderedDictionary<int> map;
};
