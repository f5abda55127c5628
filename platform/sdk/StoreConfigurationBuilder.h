#pragma once
// The products the game registers with the in-app store before initialising it.
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/StoreProduct.h"

namespace engine {

class StoreConfigurationBuilder {
public:
    // How the simulated store behaves for a player: the standard user sees one confirmation.
    enum class SimulatedStoreMode { StandardUser, DeveloperUser };

    SimulatedStoreMode simulatedStoreMode = SimulatedStoreMode::StandardUser;

    StoreConfigurationBuilder& AddProduct(const std::string& id, StoreProductType type,
                                          const std::map<std::string, std::string>& storeIds = {}) {
        StoreProduct product;
        product.id = id;
        product.type = type;
        product.storeIds = storeIds;
        products_.push_back(std::move(product));
        return *this;
    }
    // A product as the catalog gives it, with its simulated price.
    StoreConfigurationBuilder& AddProduct(StoreProduct product) {
        products_.push_back(std::move(product));
        return *this;
    }
    const std::vector<StoreProduct>& Products() const { return products_; }

private:
    std::vector<StoreProduct> products_;
};

}  // namespace engine
