/*
 * Adds to Coin's spawn a four-second countdown to Despawn, started only if DeactivateAuto is
 * already set by then.
 */
#include "game_core/table/coins/CoinGold.h"

namespace Tollgrove::Entity {

void CoinGold::OnSpawned() {
    Coin::OnSpawned();
    if (DeactivateAuto) StartRoutine(DespawnLater());
}

engine::Routine CoinGold::DespawnLater() {
    co_await engine::WaitForSeconds(4.0f);
    Despawn();
}

}  // namespace Tollgrove::Entity
