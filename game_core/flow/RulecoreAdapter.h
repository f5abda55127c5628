#pragma once
// The player's state as the offers, scene loading and outside commands see it.
#include <cstdint>

#include "platform/core/Math.h"

class RulecoreAdapter {
public:
    static int CurrentLevel();
    static std::int64_t GameBalance();
    // Set an absolute balance and show it on the HUD.
    static void SetGolds(int golds);
    static void SetCoins(int coins);
    // Where the offers' timer icon goes: at the menu button, else a fixed point.
    static engine::Vector3 GetOffersTimerPosition();
};
