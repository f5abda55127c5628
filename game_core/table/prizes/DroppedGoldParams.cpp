/*
 * Pairs a gold bar with a stored amount that stands in once the bar reference no longer resolves.
 */
#include "game_core/table/prizes/DroppedGoldParams.h"

#include "game_core/table/prizes/GoldBar.h"

namespace Tollgrove::Logics {

DroppedGoldParams::DroppedGoldParams(Entity::GoldBar* goldBar, int amount) : goldBar_(goldBar), amount_(amount) {}

int DroppedGoldParams::GetAmount() const {
    if (Entity::GoldBar* bar = goldBar_.Get()) return bar->Amount;
    return amount_;
}

void DroppedGoldParams::SetGoldBar(Entity::GoldBar* goldBar) {
    goldBar_ = goldBar;
    // A null bar leaves the last amount in place, and GetAmount then returns it.
    if (goldBar) amount_ = goldBar->Amount;
}

}  // namespace Tollgrove::Logics
