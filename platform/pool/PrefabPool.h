#pragma once
// The instances of one template inside a pool: those out in the world (spawned) and those waiting,
// inactive, to be reused (despawned).
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class SpawnPool;

class PrefabPool {
public:
    PrefabPool(SpawnPool* pool, std::string templateName, int preloadAmount)
        : preloadAmount(preloadAmount), pool_(pool), templateName_(std::move(templateName)) {}

    SpawnPool* Pool() const { return pool_; }
    const std::string& TemplateName() const { return templateName_; }
    // The template's dormant copy (nullptr when the template is gone).
    Transform* Prefab() const;
    // Copies made ahead of use when the template joins its pool.
    int preloadAmount = 0;

    std::vector<GameObject*> Spawned() const;
    std::vector<GameObject*> Despawned() const;
    int SpawnedCount() const { return static_cast<int>(Spawned().size()); }
    int DespawnedCount() const { return static_cast<int>(Despawned().size()); }
    int TotalCount() const { return SpawnedCount() + DespawnedCount(); }

private:
    friend class SpawnPool;
    // Forgets instances that were destroyed while out of the pool's hands; true when there were any.
    bool Prune();
    SpawnPool* pool_;
    std::string templateName_;
    std::vector<Ref<GameObject>> spawned_, despawned_;
};

}  // namespace engine
