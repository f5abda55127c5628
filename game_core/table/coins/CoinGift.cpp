/*
 * Runs Gift's handling first, then raises CoinGiftDropped for its subscribers to act on.
 */
#include "game_core/table/coins/CoinGift.h"

#include "framework/Utiltity/EventUtility.h"

namespace Tollgrove::Entity {

void CoinGift::DroppedBasket() {
    Gift::DroppedBasket();
    Utiltity::EventUtility::Rise(CoinGiftDropped);
}

}  // namespace Tollgrove::Entity
