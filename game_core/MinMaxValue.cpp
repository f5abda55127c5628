/*
 * Draws a random integer between the two configured ends through MathUtility.
 */
#include "game_core/MinMaxValue.h"

#include "framework/MathUtility.h"

namespace Tollgrove::Config {

int MinMaxValue::GetRandom() const { return MathUtility::GetRandom(Min, Max); }

}  // namespace Tollgrove::Config
