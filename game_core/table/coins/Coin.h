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

protected:
    // The trail for one life on the table. A kind that keeps its trail itself (to stop it when it
    // lands) overrides this, so that the coin never carries two.
    virtual void AttachTrail();
    // Spawns trailTemplate from the pool "Particles" riding on the coin; none when there is none.
    engine::Transform* SpawnTrail();
};

}  // namespace Tollgrove::Entity
