/*
 * Converts the time since the last play into whole seconds and then into whole coins, with every
 * result clamped to the int range.
 */
#include "game_core/economy/CountCoinsAbsence.h"

#include <cmath>
#include <limits>

namespace {

int toInt(double v) {
    // The negated comparison also catches NaN, which would make the cast undefined.
    if (!(v > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(v < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

}  // namespace

int CountCoinsAbsence::CalculateSeconds(DateTime dateLastPlayed) const {
    // Adding 0.5 rounds a past date to the nearest second: 59.6 becomes 60.
    return toInt(std::trunc(DateTime::UtcNow().SecondsSince(dateLastPlayed) + 0.5));
}

int CountCoinsAbsence::CalculateCoins(DateTime dateLastPlayed, float GenerationOfflineTime) const {
    if (!(GenerationOfflineTime > 0)) return 0;
    // Only full periods count: 100 seconds at 30 per coin give 3.
    float coins = std::floor(static_cast<float>(CalculateSeconds(dateLastPlayed)) / GenerationOfflineTime);
    return toInt(coins);
}
