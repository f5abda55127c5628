#pragma once
// One product of the in-app store: its definition and what the store reports of it.
#include <map>
#include <string>

#include "platform/sdk/StoreProductType.h"

namespace engine {

struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    // Per store name, the product's id in that store.
    std::map<std::string, std::string> storeIds;
    // Set by the store once it is initialised.
    std::string localizedPriceString;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    bool availableToPurchase = false;
    // The last completed transaction of this product.
    std::string transactionId;
    // The simulated store's price for it (the catalog's "price" and "currency").
    double simulatedPrice = 0.99;
    std::string simulatedCurrency = "USD";
};

}  // namespace engine
