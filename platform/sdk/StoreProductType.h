/*
 * Names the product kinds and turns each into text; a value outside the enumerators reads as
 * "Consumable", the type a new StoreProduct starts with.
 */
#pragma once
// Kinds of in-app products.
#include <string_view>

namespace engine {

enum class StoreProductType { Consumable, NonConsumable, Subscription };

constexpr std::string_view StoreProductTypeName(StoreProductType type) {
    switch (type) {
        case StoreProductType::Consumable: return "Consumable";
        case StoreProductType::NonConsumable: return "NonConsumable";
        case StoreProductType::Subscription: return "Subscription";
    }
    return "Consumable";
}

}  // namespace engine
