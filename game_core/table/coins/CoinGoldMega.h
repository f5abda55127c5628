#pragma once
// The big gold coin: spawns flat and spinning with a falling effect; its first touch of the table
// or a coin swaps that effect for a touch effect and plays its touch sound. It has no carry sound.
#include "game_core/table/coins/Coin.h"

namespace Tollgrove::Entity {

class CoinGoldMega : public Coin {
public:
    // Effect template in the pool "Particles" played where the coin first touches.
    std::string TouchTemplate;

    engine::Vector3 GetRotation() override { return {0, 0, 0}; }
    void OnSpawned() override;

protected:
    // Its one trail is the falling effect, kept over pooled lives until the first touch stops it.
    void AttachTrail() override;
    void OnFrame() override { UpdateMass(); }
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::Transform> falling_;
};

}  // namespace Tollgrove::Entity
