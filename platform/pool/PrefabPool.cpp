/*
 * Tracks one template's instances in two lists, which SpawnPool fills and moves entries between.
 * The public getters return fresh lists of live objects, while Prune drops the dead references
 * themselves.
 */
#include "platform/pool/PrefabPool.h"

#include "platform/engine/Templates.h"

namespace engine {

namespace {
std::vector<GameObject*> live(const std::vector<Ref<GameObject>>& refs) {
    std::vector<GameObject*> out;
    for (auto& r : refs)
        if (GameObject* g = r.Get(); g && !g->IsDestroyed()) out.push_back(g);
    return out;
}
}  // namespace

Transform* PrefabPool::Prefab() const {
    GameObject* proto = Templates::Prototype(templateName_);
    return proto ? proto->transform() : nullptr;
}

std::vector<GameObject*> PrefabPool::Spawned() const { return live(spawned_); }
std::vector<GameObject*> PrefabPool::Despawned() const { return live(despawned_); }

bool PrefabPool::Prune() {
    auto dead = [](const Ref<GameObject>& r) { return !r || r->IsDestroyed(); };
    // Added rather than joined with ||, which would skip the second list whenever the first had
    // dead entries.
    return std::erase_if(spawned_, dead) + std::erase_if(despawned_, dead) > 0;
}

}  // namespace engine
