#pragma once
// A gold coin, spawned standing on its edge; with DeactivateAuto it leaves the table after 4 s.
#include "game_core/table/coins/Coin.h"

namespace Tollgrove::Entity {

class CoinGold : public Coin {
public:
    bool DeactivateAuto = false;

    engine::Vector3 GetRotation() override { return {90, 0, 0}; }
    void OnSpawned() override;

private:
    engine::Routine DespawnLater();
};

}  // namespace Tollgrove::Entity
