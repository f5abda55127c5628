#pragma once
// The initialised in-app store: its products and purchases. Main thread only.
#include <string>
#include <vector>

#include "platform/sdk/StoreProduct.h"

namespace engine {

class StoreController {
public:
    explicit StoreController(std::vector<StoreProduct> products) : products_(std::move(products)) {}

    const std::vector<StoreProduct>& Products() const { return products_; }
    // The product, or none.
    const StoreProduct* WithID(const std::string& id) const;
    StoreProduct* WithID(const std::string& id);
    // Starts a purchase; the answer comes through the listener.
    void InitiatePurchase(const std::string& productId);

private:
    std::vector<StoreProduct> products_;
};

}  // namespace engine
