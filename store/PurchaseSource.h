#pragma once
// Where a purchase was started; the member's name is the purchase's analytics context.
#include <cstdint>
#include <string>

enum class PurchaseSource : std::int32_t { Unknown = 0, Shop = 1, Offer = 2, Upgrades = 3 };

inline std::string PurchaseSourceName(PurchaseSource source) {
    switch (source) {
        case PurchaseSource::Shop: return "Shop";
        case PurchaseSource::Offer: return "Offer";
        case PurchaseSource::Upgrades: return "Upgrades";
        default: return "Unknown";
    }
}
