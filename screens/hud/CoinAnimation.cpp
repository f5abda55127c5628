/*
 * Hands each added-coins event to the bubble while enabled; dropping the subscription on disable
 * or destroy keeps the callback from outliving this object.
 */
#include "screens/hud/CoinAnimation.h"

#include "game_core/economy/GameEventHandler.h"
#include "screens/hud/CoinAmountSwitcher.h"

void CoinAnimation::OnEnable() {
    added_ = GameEventHandler::AddedCoins.Subscribe([this](const AddedCoinsParams& p) { OnAddedCoins(p); });
}
void CoinAnimation::OnDisable() { added_.Reset(); }
void CoinAnimation::OnDestroy() { added_.Reset(); }

void CoinAnimation::OnAddedCoins(const AddedCoinsParams& param) {
    if (auto* switcher = AmountSwitcher.Get()) switcher->Change(param);
}
