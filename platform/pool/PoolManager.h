#pragma once
// Where the game finds its object pools by name ("Environment", "Particles", "Popups", and any
// pool content makes). Pools register themselves when they wake and leave when destroyed.
#include <string>

#include "platform/data/Json.h"
#include "platform/pool/SpawnPool.h"
#include "platform/pool/SpawnPoolsDict.h"

namespace engine {

class PoolManager {
public:
    inline static SpawnPoolsDict Pools;

    // nullptr when there is no pool of that name.
    static SpawnPool* GetPool(const std::string& name) { return Pools.Find(name); }
    // The pool of that name, made (on a new root object of that name, kept across loads) when missing.
    static SpawnPool* CreatePool(const std::string& name);
    // Makes the pools a configuration names and their templates:
    // {"Particles": [{"template": "RaysRed", "preload": 2}, "CoinMutationEffect"], ...}.
    // Bad entries get an error line and are skipped; false when any was bad.
    static bool CreatePools(const Json& config);
    // The pool that holds the object as spawned, or nullptr.
    static SpawnPool* FindPoolOf(const GameObject* instance);

private:
    friend class SpawnPool;
    static void Register(SpawnPool* pool);
    static void Unregister(SpawnPool* pool);
};

}  // namespace engine
