#pragma once
// One pack of the shop: units, the price shown without a store price, and the in-app product.
#include <string>

namespace Tollgrove::Config {

class ShopInfo {
public:
    int Amount = 0;
    float Cost = 0;
    std::string ProductId;

    ShopInfo() = default;
    ShopInfo(std::string productId, float cost, int amount) : Amount(amount), Cost(cost), ProductId(std::move(productId)) {}

    template <class V>
    void Members(V& v) {
        v("Amount", Amount);
        v("Cost", Cost);
        v("ProductId", ProductId);
    }
};

}  // namespace Tollgrove::Config
