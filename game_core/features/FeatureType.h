/*
 * Numbers the features from 0 to 22 without gaps and supplies their texts in the same order.
 * FeatureTypeExtensions::AsString uses the number as an index into its list of names, so values
 * have to stay contiguous and start at 0.
 */
#pragma once
// The upgradeable features. The member name is the key of the feature's level in the saved record.
#include <cstdint>

#include "framework/EnumNames.h"

enum class FeatureType : std::int32_t {
    Walls = 0,
    NextInCoin = 1,
    Silver = 2,
    MegaThrongleCoins = 3,
    ShowerCoins = 4,
    PusherDistance = 5,
    ExtraCoinsOfSpecialCoins = 6,
    ChangeSimpleToSpecialCoin = 7,
    ExtraXpOfPrize = 8,
    ExtraXpOfSpecialCoins = 9,
    ExtraCoinsFromCoinAttack = 10,
    ShakeUser = 11,
    ShakeCoin = 12,
    RegenLimit = 13,
    SilverCoinFromSimpleCoin = 14,
    SecretBoxMoreOften = 15,
    PuzzleMoreOften = 16,
    GoldBarMoreOften = 17,
    SpecialCoinMoreOften = 18,
    CoinGiftMoreOften = 19,
    CoinDropInterval = 20,
    PrizesMoreOften = 21,
    BonusWheelCoinMoreOften = 22,
};

// The position of a text is the value of its member: RegenLimit = 13 is the fourteenth entry. A
// new member needs its text at the same place and a larger array size.
template <>
struct EnumNames<FeatureType> {
    static constexpr std::array<std::string_view, 23> Names{
        "Walls",
        "NextInCoin",
        "Silver",
        "MegaThrongleCoins",
        "ShowerCoins",
        "PusherDistance",
        "ExtraCoinsOfSpecialCoins",
        "ChangeSimpleToSpecialCoin",
        "ExtraXpOfPrize",
        "ExtraXpOfSpecialCoins",
        "ExtraCoinsFromCoinAttack",
        "ShakeUser",
        "ShakeCoin",
        "RegenLimit",
        "SilverCoinFromSimpleCoin",
        "SecretBoxMoreOften",
        "PuzzleMoreOften",
        "GoldBarMoreOften",
        "SpecialCoinMoreOften",
        "CoinGiftMoreOften",
        "CoinDropInterval",
        "PrizesMoreOften",
        "BonusWheelCoinMoreOften",
    };
};
