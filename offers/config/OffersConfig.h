#pragma once
// Every configured offer record by offer id, in the order of the offer list.
#include <memory>

#include "offers/OfferData.h"
#include "offers/OrderedDictionary.h"

class OffersConfig {
public:
    OrderedDictionary<std::shared_ptr<OfferData>> items;
};
