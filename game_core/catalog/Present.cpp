/*
 * Computes the hash and the template name of a category and sort pair. Equal pairs give equal
 * hashes, as unordered containers need.
 */
#include "game_core/catalog/Present.h"

namespace Tollgrove::Store {

std::int32_t Present::GetHashCode() const {
    auto sort = static_cast<std::uint32_t>(Sort);
    if (Category.empty()) return static_cast<std::int32_t>(sort);
    auto text = static_cast<std::uint32_t>(std::hash<std::string>{}(Category));
    // The unsigned types make the overflow of the multiplication well defined.
    return static_cast<std::int32_t>((text * 397u) ^ sort);  // wraps like 32-bit arithmetic
}

std::string Present::GetTemplateName(const std::string& category, Enums::Sort sort) {
    // "Coin" with None stays "Coin", while "Coin" with Mega gives "CoinMega".
    if (sort == Enums::Sort::None) return category;
    return category + std::string(EnumText::Of(sort));
}

}  // namespace Tollgrove::Store
