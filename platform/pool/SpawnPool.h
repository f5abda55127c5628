#pragma once
// A named pool of template instances on its own object (the pool's transform, the default parent
// of what it spawns). Spawn reuses a despawned instance of the template when there is one, else
// makes a new copy; Despawn deactivates the instance and keeps it under the pool for the next
// spawn. "OnSpawned" and "OnDespawned" go to the instance and its children, with the pool as
// argument, while the pool's notifications are on. A root pool is kept across scene loads.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/pool/PrefabPool.h"

namespace engine {

class ParticleSystem;

class SpawnPool : public Behaviour {
public:
    // The pool takes its object's name when `poolName` is empty.
    explicit SpawnPool(std::string poolName = "", bool dontDestroyOnLoad = true);

    const std::string& PoolName() const { return poolName_; }
    Transform* group() const { return transform(); }
    bool SendNotifications() const { return sendNotifications_; }
    void SetSendNotifications(bool on) { sendNotifications_ = on; }

    // Makes the template a member (creating `preloadAmount` inactive copies now);
    // nullptr with an error line for an unknown template.
    PrefabPool* AddTemplate(const std::string& templateName, int preloadAmount = 0);
    PrefabPool* GetPrefabPool(const std::string& templateName) const;
    // The members in the order they joined.
    std::vector<PrefabPool*> prefabPools() const;
    // Template name to the template's dormant copy.
    std::map<std::string, Transform*> prefabs() const;
    // The template's dormant copy when the template is a member, else nullptr.
    Transform* GetPrefab(const std::string& templateName) const;
    // Makes inactive copies until the template has `count` instances in this pool.
    void Preload(const std::string& templateName, int count);

    // Spawns at the pose (world space) under `parent`, or under the pool. A template that is
    // not a member yet joins the pool. nullptr with an error line for an unknown template.
    Transform* Spawn(const std::string& templateName);
    Transform* Spawn(const std::string& templateName, Vector3 position, Quaternion rotation, Transform* parent = nullptr,
                     bool sendOnSpawned = true);
    // Spawns a particle effect of the template's system, plays it and takes it back once it has
    // finished (whatever the template's stop action).
    ParticleSystem* Spawn(const ParticleSystem* prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

    // Returns the instance to the pool (a warning line when it isn't spawned from this pool).
    void Despawn(GameObject* instance);
    void Despawn(Transform* instance) { Despawn(instance ? instance->gameObject() : nullptr); }
    // The same after `seconds` of game time, unless it was despawned (and maybe spawned again) meanwhile.
    void Despawn(Transform* instance, float seconds);
    void DespawnAll();
    bool IsSpawned(const GameObject* instance) const;
    bool IsSpawned(const Transform* instance) const { return instance && IsSpawned(instance->gameObject()); }
    // Instances out in the world.
    int Count() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Instance {
        Ref<GameObject> object;
        PrefabPool* prefabPool = nullptr;
        bool spawned = false;
        unsigned serial = 0;  // rises with every despawn, so a late delayed despawn can tell
    };
    void Prune(PrefabPool& pp);
    GameObject* MakeCopy(PrefabPool& pp, Vector3 position, Quaternion rotation, Transform* parent);
    Routine DespawnLater(Ref<GameObject> instance, unsigned serial, float seconds);

    std::string poolName_;
    bool dontDestroyOnLoad_;
    bool sendNotifications_ = true;
    std::vector<std::unique_ptr<PrefabPool>> prefabPools_;
    std::unordered_map<int, Instance> instances_;  // by instance id
};

}  // namespace engine
