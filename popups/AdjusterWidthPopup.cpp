/*
 * Picks a frame width by row count from a table filled once in Awake.
 */
#include "popups/AdjusterWidthPopup.h"

void AdjusterWidthPopup::Awake() { size = {{1, RewardOne}, {2, RewardTwo}, {3, RewardThree}}; }

int AdjusterWidthPopup::GetWidth(int amountRewards) const {
    auto it = size.find(amountRewards);
    return it != size.end() ? it->second : RewardThree;
}
