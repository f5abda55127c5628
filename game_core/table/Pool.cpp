/*
 * Looks the pool up by name and spawns from it, giving null when there is no pool.
 */
#include "game_core/table/Pool.h"

#include "platform/pool/PoolManager.h"

namespace Tollgrove::Pool {

engine::Transform* Pool::Spawn(const std::string& poolName, const std::string& templateName) {
    engine::SpawnPool* pool = engine::PoolManager::GetPool(poolName);
    return pool ? pool->Spawn(templateName) : nullptr;
}

}  // namespace Tollgrove::Pool
