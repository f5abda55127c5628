#pragma once
// The table element a sound belongs to; its member name is the first half of the sound name.
#include <cstdint>

#include "framework/EnumNames.h"

enum class ElementType : std::int32_t {
    Coin = 0,
    SilverCoin = 1,
    CoinShower = 2,
    GoldBar = 3,
    CoinBig = 4,
    CoinMegaThrongle = 5,
    CoinWall = 6,
    CoinXP = 7,
    GiantCoin = 8,
    SecretBonusBox = 9,
    Amfora = 10,
    Amulet = 11,
    Crystal = 12,
    Puzzle = 13,
};

template <>
struct EnumNames<ElementType> {
    static constexpr std::array<std::string_view, 14> Names{
        "Coin", "SilverCoin", "CoinShower", "GoldBar", "CoinBig", "CoinMegaThrongle", "CoinWall",
        "CoinXP", "GiantCoin", "SecretBonusBox", "Amfora", "Amulet", "Crystal", "Puzzle",
    };
};
