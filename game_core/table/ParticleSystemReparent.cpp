/*
 * On OnDespawned, sets the particle pool's transform as parent; with no such pool the current
 * parent stays.
 */
#include "game_core/table/ParticleSystemReparent.h"

#include "game_core/table/Spawner.h"
#include "platform/engine/Transform.h"

void ParticleSystemReparent::Awake() {
    transformCached_ = transform();
    OnMessage("OnDespawned", [this] {
        if (engine::Transform* pool = Tollgrove::Spawners::Spawner::GetTransformByPool(Tollgrove::Spawners::Spawner::PARTICLES))
            transformCached_->SetParent(pool);
    });
}
