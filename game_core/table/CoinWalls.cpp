/*
 * Runs Gift's collection step first, then raises the static ActivateWalls event for its listeners.
 */
#include "game_core/table/CoinWalls.h"

#include "framework/Utiltity/EventUtility.h"

namespace Tollgrove::Entity {

void CoinWalls::DroppedBasket() {
    Gift::DroppedBasket();
    Utiltity::EventUtility::Rise(ActivateWalls);
}

}  // namespace Tollgrove::Entity
