/*
 * Hands out template instances and takes them back for reuse. Each instance has a record in
 * instances_, keyed by instance id, and a reference in either the spawned or the despawned list of
 * its PrefabPool; Spawn and Despawn must change both together. Spawn takes a waiting instance or
 * falls back on MakeCopy, and Despawn puts it back in the waiting list. Delayed despawns run as a
 * routine that checks the record again when its time is up.
 */
#include "platform/pool/SpawnPool.h"

#include <algorithm>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/pool/PoolManager.h"

namespace engine {

SpawnPool::SpawnPool(std::string poolName, bool dontDestroyOnLoad)
    : poolName_(std::move(poolName)), dontDestroyOnLoad_(dontDestroyOnLoad) {}

void SpawnPool::Awake() {
    // The object's name is not available in the constructor, and it must be settled before
    // Register uses it as the key.
    if (poolName_.empty()) poolName_ = gameObject()->Name();
    // Only a root is kept: keeping a child would keep the whole scene root it hangs under.
    if (dontDestroyOnLoad_ && !transform()->Parent()) DontDestroyOnLoad(gameObject());
    PoolManager::Register(this);
}

void SpawnPool::OnDestroy() { PoolManager::Unregister(this); }

PrefabPool* SpawnPool::GetPrefabPool(const std::string& templateName) const {
    for (auto& pp : prefabPools_)
        if (pp->TemplateName() == templateName) return pp.get();
    return nullptr;
}

std::vector<PrefabPool*> SpawnPool::prefabPools() const {
    std::vector<PrefabPool*> out;
    for (auto& pp : prefabPools_) out.push_back(pp.get());
    return out;
}

std::map<std::string, Transform*> SpawnPool::prefabs() const {
    std::map<std::string, Transform*> out;
    for (auto& pp : prefabPools_) out[pp->TemplateName()] = pp->Prefab();
    return out;
}

Transform* SpawnPool::GetPrefab(const std::string& templateName) const {
    PrefabPool* pp = GetPrefabPool(templateName);
    return pp ? pp->Prefab() : nullptr;
}

PrefabPool* SpawnPool::AddTemplate(const std::string& templateName, int preloadAmount) {
    if (!Templates::Exists(templateName)) {
        Log::Error("SpawnPool \"" + poolName_ + "\": unknown template \"" + templateName + "\"");
        return nullptr;
    }
    PrefabPool* pp = GetPrefabPool(templateName);
    if (!pp) {
        prefabPools_.push_back(std::make_unique<PrefabPool>(this, templateName, preloadAmount));
        pp = prefabPools_.back().get();
    }
    pp->preloadAmount = preloadAmount;
    // The new member is already in prefabPools_ here; otherwise Preload would not find it and
    // would call AddTemplate again without end.
    Preload(templateName, preloadAmount);
    return pp;
}

void SpawnPool::Prune(PrefabPool& pp) {
    // The record table spans all templates, so it is swept only when this one really lost an
    // instance.
    if (pp.Prune()) std::erase_if(instances_, [](const auto& entry) { return !entry.second.object; });
}

GameObject* SpawnPool::MakeCopy(PrefabPool& pp, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* go = Templates::Instantiate(pp.TemplateName(), position, rotation, parent ? parent : group());
    if (go) instances_[go->GetInstanceID()] = Instance{go, &pp, false, 0};
    return go;
}

void SpawnPool::Preload(const std::string& templateName, int count) {
    PrefabPool* pp = GetPrefabPool(templateName);
    if (!pp && !(pp = AddTemplate(templateName, 0))) return;
    Prune(*pp);
    // Spawned instances count too: with a count of 5, two spawned and one waiting, two copies are
    // made. Surplus instances are never removed.
    while (pp->TotalCount() < count) {
        GameObject* go = MakeCopy(*pp, group()->Position(), Quaternion::identity(), nullptr);
        if (!go) return;
        go->SetActive(false);
        pp->despawned_.emplace_back(go);
    }
}

Transform* SpawnPool::Spawn(const std::string& templateName) {
    return Spawn(templateName, Vector3::zero(), Quaternion::identity());
}

Transform* SpawnPool::Spawn(const std::string& templateName, Vector3 position, Quaternion rotation, Transform* parent,
                            bool sendOnSpawned) {
    PrefabPool* pp = GetPrefabPool(templateName);
    if (!pp && !(pp = AddTemplate(templateName, 0))) return nullptr;
    // Must come before the front of the waiting list is taken, since that reference is used
    // without a null check.
    Prune(*pp);
    GameObject* go = nullptr;
    if (!pp->despawned_.empty()) {
        // The longest waiting instance goes first, as Despawn appends at the back.
        go = pp->despawned_.front().Get();
        pp->despawned_.erase(pp->despawned_.begin());
        Transform* t = go->transform();
        // Parent first, then pose: the pose is in world space, and a later parent change would
        // move the object. Activation comes last, so code that runs on it sees the final place.
        t->SetParent(parent ? parent : group(), false);
        t->SetPositionAndRotation(position, rotation);
        go->SetActive(true);
    } else {
        go = MakeCopy(*pp, position, rotation, parent);
        if (!go) return nullptr;
        go->SetActive(true);  // a template may be built inactive; what is spawned is active
    }
    if (go->IsDestroyed()) return nullptr;  // its own start-up destroyed it
    // Finds the existing record for both new and reused instances; a reused one keeps its serial.
    Instance& inst = instances_[go->GetInstanceID()];
    // Marked and listed before the message goes out, so that an OnSpawned handler may despawn the
    // instance at once.
    inst.spawned = true;
    pp->spawned_.emplace_back(go);
    if (sendNotifications_ && sendOnSpawned) go->BroadcastMessage("OnSpawned", this);
    return go->transform();
}

ParticleSystem* SpawnPool::Spawn(const ParticleSystem* prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!prefab || !prefab->gameObject() || prefab->gameObject()->TemplateName().empty()) {
        Log::Error("SpawnPool \"" + poolName_ + "\": the particle effect to spawn is not a template");
        return nullptr;
    }
    Transform* t = Spawn(prefab->gameObject()->TemplateName(), position, rotation, parent);
    ParticleSystem* ps = t ? t->GetComponent<ParticleSystem>() : nullptr;
    if (!ps) return nullptr;
    // Set on the instance, not on the template. With this stop action, the handler installed by
    // PoolManager::Register brings the finished effect back to its pool.
    ps->main.stopAction = ParticleSystem::StopAction::Despawn;
    if (!ps->IsPlaying()) ps->Play(true);
    return ps;
}

void SpawnPool::Despawn(GameObject* go) {
    // A null object is treated like an unknown one and ends in the warning.
    auto it = go ? instances_.find(go->GetInstanceID()) : instances_.end();
    if (it == instances_.end() || !it->second.spawned || !it->second.object) {
        Log::Warning("SpawnPool \"" + poolName_ + "\": " + (go ? "\"" + go->Name() + "\"" : std::string("nothing")) +
                     " is not spawned from this pool");
        return;
    }
    Instance& inst = it->second;
    inst.spawned = false;
    // Makes pending delayed despawns stale. One started at serial 0 finds 1 after a manual despawn
    // and respawn, and leaves the instance alone.
    ++inst.serial;
    PrefabPool& pp = *inst.prefabPool;
    std::erase_if(pp.spawned_, [go](const Ref<GameObject>& r) { return r == go; });
    pp.despawned_.emplace_back(go);
    // Sent after the bookkeeping, so a handler that despawns the same instance again gets the
    // warning instead of a second list entry, and before deactivation, while the instance is still
    // active.
    if (sendNotifications_) go->BroadcastMessage("OnDespawned", this);
    go->SetActive(false);
    if (go->transform()->Parent() != group()) go->transform()->SetParent(group(), false);
}

// The arguments are held by value because the routine outlives its caller. The Ref lets it notice
// an instance that was destroyed during the wait.
Routine SpawnPool::DespawnLater(Ref<GameObject> instance, unsigned serial, float seconds) {
    co_await WaitForSeconds(seconds);
    if (!instance) co_return;
    auto it = instances_.find(instance->GetInstanceID());
    if (it != instances_.end() && it->second.spawned && it->second.serial == serial) Despawn(instance.Get());
}

void SpawnPool::Despawn(Transform* instance, float seconds) {
    // No wait for zero or negative times; null also goes this way, to get the warning.
    if (seconds <= 0 || !instance) {
        Despawn(instance);
        return;
    }
    auto it = instances_.find(instance->gameObject()->GetInstanceID());
    if (it == instances_.end() || !it->second.spawned) {
        Despawn(instance);  // the warning line
        return;
    }
    StartRoutine(DespawnLater(instance->gameObject(), it->second.serial, seconds));
}

void SpawnPool::DespawnAll() {
    // Spawned() returns a copy, so Despawn can erase from the real list during the loop.
    for (auto& pp : prefabPools_)
        for (GameObject* go : pp->Spawned()) Despawn(go);
}

bool SpawnPool::IsSpawned(const GameObject* instance) const {
    if (!instance || instance->IsDestroyed()) return false;
    auto it = instances_.find(instance->GetInstanceID());
    return it != instances_.end() && it->second.spawned;
}

int SpawnPool::Count() const {
    int n = 0;
    for (auto& pp : prefabPools_) n += pp->SpawnedCount();
    return n;
}

}  // namespace engine
