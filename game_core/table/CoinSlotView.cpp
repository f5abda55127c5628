/*
 * Remembers whether a slot holds a coin and shows the matching view, skipping one that isn't set.
 */
#include "game_core/table/CoinSlotView.h"

namespace Tollgrove::Manager {

void CoinSlotView::Show(bool loaded) {
    hasCoinToDrop_ = loaded;
    if (auto* view = activeView.Get()) view->SetActive(loaded);
    if (auto* view = inactiveView.Get()) view->SetActive(!loaded);
}

}  // namespace Tollgrove::Manager
