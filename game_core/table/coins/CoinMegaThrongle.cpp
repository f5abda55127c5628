/*
 * Adds an event to the ordinary collection; MegaThrongleEffect counts these events as pending
 * strokes.
 */
#include "game_core/table/coins/CoinMegaThrongle.h"

#include "framework/Utiltity/EventUtility.h"

namespace Tollgrove::Entity {

void CoinMegaThrongle::DroppedBasket() {
    Gift::DroppedBasket();
    Utiltity::EventUtility::Rise(DroppedMegaThrongle);
}

}  // namespace Tollgrove::Entity
