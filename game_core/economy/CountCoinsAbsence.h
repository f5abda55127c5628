#pragma once
// Turns the last-played time into the coins regenerated while the player was away.
#include "game_core/DateTime.h"

class CountCoinsAbsence {
public:
    // Seconds from the date to now, + 0.5, truncated toward zero (negative for a future date).
    int CalculateSeconds(DateTime dateLastPlayed) const;
    // floor(seconds / GenerationOfflineTime) in single precision; 0 for a time that is not positive.
    int CalculateCoins(DateTime dateLastPlayed, float GenerationOfflineTime) const;
};
