#pragma once
// The product catalog shipped with the game (resource "Store/ProductCatalog"):
//   {"products": [{"id": "coins_1", "type": "Consumable", "storeIds": [{"store": "s", "id": "x"}],
//                  "price": 0.99, "currency": "USD"}]}
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/StoreProduct.h"

namespace engine {

class StoreCatalog {
public:
    static constexpr const char* RESOURCE = "Store/ProductCatalog";

    std::vector<StoreProduct> products;

    // The shipped catalog; empty (logged) when it is missing or broken.
    static StoreCatalog LoadDefault();
    // Entries without an id or with an unknown type are left out with a warning; none for text
    // that is not a catalog.
    static std::optional<StoreCatalog> Parse(const std::string& text, std::string& error);
};

}  // namespace engine
