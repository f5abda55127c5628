#pragma once
// The fixed category names. Prize categories are open: their names come from the prize catalogue.
#include <string_view>

namespace Tollgrove::Entity {

class Category {
public:
    static constexpr const char* Coin = "Coin";
    static constexpr const char* Gold = "Gold";
    static constexpr const char* Spin = "Spin";
    static constexpr const char* SecretBox = "SecretBox";
    static constexpr const char* PuzzlePiece = "PuzzlePiece";
    static constexpr const char* MagicPotion = "MagicPotion";
    static constexpr const char* Prize = "Prize";

    // Every category but the fixed table kinds is a prize category ("Spin" and "Prize" count as prizes).
    static bool IsPrize(std::string_view category);
};

}  // namespace Tollgrove::Entity
