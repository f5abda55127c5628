#pragma once
// A coin of any sort: spawns turned a little about the vertical, trails its effect, and picks
// its landing sound by how fast it falls.
#include "game_core/table/coins/Gift.h"

namespace Tollgrove::Entity {

class Coin : public Gift {
public:
    // Effect template in the pool "Particles" that follows the coin; empty for none.
    std::string trailTemplate;

    engine::Vector3 GetRotation() override;
    void OnSpawned() override;
    std::string GetLandedSound() override;
};

}  // namespace Tollgrove::Entity
