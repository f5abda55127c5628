#pragma once
// The kinds of table objects and rewards. The number is what the saved table keeps; the member
// name is part of object-template names, so neither may change.
#include <cstdint>

#include "framework/EnumNames.h"

namespace Tollgrove::Enums {

enum class Sort : std::int32_t {
    Blue = 0,
    Green = 1,
    Purple = 2,
    Red = 3,
    Walls = 4,
    Shower = 5,
    Silver = 6,
    SilverMega = 7,
    XP = 8,
    GoldMegaThrongle = 9,
    MegaThrongle = 10,
    MegaCoin = 11,
    Bar = 12,
    Mega = 13,
    None = 14,
    Free = 15,
    GoldShower = 16,
    Simple = 17,
    Gift = 18,
    BonusWheel = 19,
};

}  // namespace Tollgrove::Enums

template <>
struct EnumNames<Tollgrove::Enums::Sort> {
    static constexpr std::array<std::string_view, 20> Names{
        "Blue",
        "Green",
        "Purple",
        "Red",
        "Walls",
        "Shower",
        "Silver",
        "SilverMega",
        "XP",
        "GoldMegaThrongle",
        "MegaThrongle",
        "MegaCoin",
        "Bar",
        "Mega",
        "None",
        "Free",
        "GoldShower",
        "Simple",
        "Gift",
        "BonusWheel",
    };
};
