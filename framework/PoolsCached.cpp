/*
 * Warms object pools in two steps a frame apart. WarmUp first spawns copies from each new pool,
 * has the loader render them and keeps them in dic by pool name; after the wait it returns them to
 * their pools. Start runs it once, and later scene loads run it again when NewPools finds pools
 * not yet in warmed_. The loader is active only while a warm-up runs.
 */
#include "framework/PoolsCached.h"

#include <algorithm>

#include "framework/startup/ScenesManager.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/PoolManager.h"

namespace {

void Stop(engine::GameObject* object) {
    if (auto* body = object->GetComponent<engine::Rigidbody>()) body->SetVelocity({});
}

}  // namespace

void PoolsCached::Start() {
    StartRoutine(WarmUp());
    if (auto* scenes = ScenesManager::Instance())
        sceneLoaded_ = scenes->LevelLoaded.Subscribe([this] {
            // One warm-up at a time: a second would clear dic while the first still needs it to
            // return its copies.
            if (!running_ && !NewPools().empty()) StartRoutine(WarmUp());
        });
}

void PoolsCached::OnDestroy() {
    // The subscribed callback captures this, so the subscription is released along with the
    // object.
    sceneLoaded_.Reset();
    if (auto* loader = Loader.Get()) engine::DestroyImmediate(loader->gameObject());
}

bool PoolsCached::Warmed(const std::string& poolName) const {
    for (const auto& ref : warmed_)
        if (auto* pool = ref.Get(); pool && pool->PoolName() == poolName) return true;
    return false;
}

std::vector<engine::SpawnPool*> PoolsCached::NewPools() {
    // Dead references go first, so a pool destroyed and made again under the same name counts as
    // new.
    std::erase_if(warmed_, [](const auto& ref) { return !ref.Get(); });
    std::vector<engine::SpawnPool*> pools;
    for (engine::SpawnPool* pool : engine::PoolManager::Pools.Values()) {
        if (!pool || pool->PoolName() == SkippedPool) continue;
        bool seen = std::any_of(warmed_.begin(), warmed_.end(), [pool](const auto& ref) { return ref.Get() == pool; });
        if (!seen) pools.push_back(pool);
    }
    return pools;
}

void PoolsCached::SpawnCopies(int amount, engine::SpawnPool& pool, const std::string& templateName,
                              std::vector<engine::Ref<engine::GameObject>>& list) {
    // The pool's own setting is saved and put back, so a pool that had notifications off keeps
    // them off.
    bool notifications = pool.SendNotifications();
    pool.SetSendNotifications(false);
    for (int i = 0; i < amount; ++i) {
        engine::Transform* copy = pool.Spawn(templateName, {-1000, 0, 0}, engine::Quaternion::identity());
        // A null copy ends the loop early; the copies made so far stay in the list and are still
        // returned.
        if (!copy) break;
        list.emplace_back(copy->gameObject());
        Stop(copy->gameObject());
        if (auto* loader = Loader.Get()) loader->PreLoadObject(copy->gameObject());
    }
    pool.SetSendNotifications(notifications);
}

engine::Routine PoolsCached::WarmUp() {
    running_ = true;
    if (auto* loader = Loader.Get()) loader->gameObject()->SetActive(true);
    dic.clear();
    for (engine::SpawnPool* pool : NewPools()) {
        // Recorded before the wait, so Warmed() is already true for this pool while its copies are
        // still out.
        warmed_.emplace_back(pool);
        auto& list = dic[pool->PoolName()];
        for (engine::PrefabPool* prefabs : pool->prefabPools())
            SpawnCopies(prefabs->preloadAmount, *pool, prefabs->TemplateName(), list);
    }
    co_await engine::NextFrame();
    for (auto& [name, list] : dic) {
        // Looked up again by name, because a raw pointer taken before the wait could dangle if the
        // pool was destroyed during that frame.
        engine::SpawnPool* pool = engine::PoolManager::GetPool(name);
        if (!pool) continue;  // gone meanwhile: its copies went with it
        bool notifications = pool->SendNotifications();
        pool->SetSendNotifications(false);
        for (const auto& ref : list)
            if (auto* object = ref.Get()) {
                Stop(object);
                pool->Despawn(object);
            }
        pool->SetSendNotifications(notifications);
    }
    dic.clear();
    // Kept, switched off, for the pools the next rooms bring.
    if (auto* loader = Loader.Get()) loader->gameObject()->SetActive(false);
    running_ = false;
    finished_ = true;
}

void PoolsCached::RegisterTemplate() {
    if (engine::Templates::Exists(TemplateName)) return;
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* loaderObject = engine::GameObject::Create("AssetGPULoader", root.transform());
        auto* camera = loaderObject->AddComponent<engine::Camera>();
        camera->SetEnabled(false);  // renders only when asked
        auto* loader = loaderObject->AddComponent<AssetGPULoader>();
        loader->activeCamera = camera;
        // The loader starts switched off; WarmUp turns it on and off again.
        loaderObject->SetActive(false);
        root.AddComponent<PoolsCached>()->Loader = loader;
    });
}
