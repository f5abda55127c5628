#pragma once
// The player's state as the offers, scene loading and outside commands see it.
#include <cstdint>

class RulecoreAdapter {
public:
    static int CurrentLevel();
    static std::int64_t GameBalance();
    // Set an absolute balance and show it on the HUD.
    static void SetGolds(int golds);
    static void SetCoins(int coins);
};
