/*
 * Keeps the global table of pools and builds pools from configuration. A pool enters the table
 * through Register when it wakes and leaves through Unregister; the first Register also installs
 * the hooks that return finished effects and empty the table on an engine reset. CreatePools runs
 * each entry through CreatePool and AddTemplate, so existing pools are extended, not replaced.
 */
#include "platform/pool/PoolManager.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

void PoolManager::Register(SpawnPool* pool) {
    // A static local is initialised once, so later pools do not install the handlers again.
    static bool installed = [] {
        // Finished effects whose stop action is Despawn come back to whichever pool spawned them.
        ParticleSystem::SetDespawnHandler([](GameObject& g) {
            SpawnPool* owner = FindPoolOf(&g);
            if (owner) owner->Despawn(&g);
            return owner != nullptr;
        });
        Engine::Resetting.SubscribeForever([] { Pools.Clear(); });
        return true;
    }();
    (void)installed;
    if (SpawnPool* other = Pools.Find(pool->PoolName()); other && other != pool)
        Log::Warning("PoolManager: a second pool named \"" + pool->PoolName() + "\" replaces the first");
    Pools.Add(pool->PoolName(), pool);
}

// Removal goes by pointer, so a pool that lost its name to a second one does not take that one
// out.
void PoolManager::Unregister(SpawnPool* pool) { Pools.Remove(pool); }

SpawnPool* PoolManager::CreatePool(const std::string& name) {
    if (SpawnPool* existing = Pools.Find(name)) return existing;
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<SpawnPool>(name, true);
}

bool PoolManager::CreatePools(const Json& config) {
    if (!config.is_object()) {
        Log::Error("PoolManager: the pool configuration is not an object");
        return false;
    }
    bool ok = true;
    for (auto& [name, templates] : config.items()) {
        if (!templates.is_array()) {
            Log::Error("PoolManager: pool \"" + name + "\" needs a list of templates");
            ok = false;
            continue;
        }
        SpawnPool* pool = CreatePool(name);
        for (const Json& t : templates) {
            // A plain string is a template with no preload; an object may carry both values.
            std::string templateName = t.is_string() ? t.get<std::string>() : JsonValue(t, "template", "");
            int preload = t.is_object() ? JsonValue(t, "preload", 0) : 0;
            if (templateName.empty() || preload < 0) {
                Log::Error("PoolManager: bad template entry " + t.dump() + " in pool \"" + name + "\"");
                ok = false;
                continue;
            }
            // AddTemplate stands left of the && so that it still runs after an earlier entry has
            // failed.
            ok = pool->AddTemplate(templateName, preload) != nullptr && ok;
        }
    }
    return ok;
}

SpawnPool* PoolManager::FindPoolOf(const GameObject* instance) {
    for (auto& [name, pool] : Pools)
        if (pool->IsSpawned(instance)) return pool;
    return nullptr;
}

}  // namespace engine
