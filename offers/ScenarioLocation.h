/*
 * Ties each location's number to its name, so that configuration and saved data can refer to a
 * location either way. The enumeration gives the numbers, the EnumNames table holds the names at
 * the same positions, and ScenarioLocationName() looks a name up by using the number as the index.
 */
#pragma once
// The places of play where offers may appear; a location's tag is "lc_" + the member's name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/EnumNames.h"

// The values run from 0 to 20 without gaps because they index the Names table; a new member needs
// its name at the same position there.
enum class ScenarioLocation : std::int32_t {
    ShopFreeGoldBars = 0,
    ShopFreeCoins = 1,
    MenuFreeGoldBars = 2,
    MenuFreeCoins = 3,
    WelcomePopupFreeCoins = 4,
    OutOfCoinsWindow = 5,
    OutOfGoldBarsWindow = 6,
    GetTreasure = 7,
    FreePrize = 8,
    DailyGift = 9,
    NoInput = 10,
    BannerFreeCoins = 11,
    BannerFreeGoldBars = 12,
    LevelUpDoubleReward = 13,
    LevelUpInterstitial = 14,
    Applauch = 15,
    SuccessfulPurchase = 16,
    Unpause = 17,
    Tray = 18,
    CloseShop = 19,
    Test = 20,
};

template <>
struct EnumNames<ScenarioLocation> {
    static constexpr std::array<std::string_view, 21> Names{
        "ShopFreeGoldBars", "ShopFreeCoins",     "MenuFreeGoldBars",     "MenuFreeCoins",       "WelcomePopupFreeCoins",
        "OutOfCoinsWindow", "OutOfGoldBarsWindow", "GetTreasure",        "FreePrize",           "DailyGift",
        "NoInput",          "BannerFreeCoins",   "BannerFreeGoldBars",   "LevelUpDoubleReward", "LevelUpInterstitial",
        "Applauch",         "SuccessfulPurchase", "Unpause",             "Tray",                "CloseShop",
        "Test"};
};

// The member's name; the number as text for a value outside the enumeration.
inline std::string ScenarioLocationName(ScenarioLocation location) {
    // Checked as a wide signed number before indexing: 18 gives "Tray", while 21 or -1 comes back
    // as the text "21" or "-1".
    auto i = static_cast<long long>(location);
    if (i >= 0 && i < static_cast<long long>(EnumNames<ScenarioLocation>::Names.size()))
        return std::string(EnumNames<ScenarioLocation>::Names[static_cast<size_t>(i)]);
    return std::to_string(i);
}
