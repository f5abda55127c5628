/*
 * Announces a collected gold bar by filling its own parameter object and passing that to
 * subscribers by reference.
 */
#include "game_core/table/prizes/GoldBar.h"

#include "framework/Utiltity/EventUtility.h"

namespace Tollgrove::Entity {

void GoldBar::DroppedBasket() {
    Gift::DroppedBasket();
    droppedGoldParams_.SetGoldBar(this);
    droppedGoldParams_.SetAmount(Amount);
    Utiltity::EventUtility::Rise(DroppedGold, droppedGoldParams_);
}

}  // namespace Tollgrove::Entity
