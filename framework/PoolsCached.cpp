#include "framework/PoolsCached.h"

#include "platform/engine/Templates.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/PoolManager.h"

namespace {

void Stop(engine::GameObject* object) {
    if (auto* body = object->GetComponent<engine::Rigidbody>()) body->SetVelocity({});
}

}  // namespace

void PoolsCached::Start() { StartRoutine(WarmUp()); }

void PoolsCached::SpawnCopies(int amount, engine::SpawnPool& pool, const std::string& templateName,
                              std::vector<engine::Ref<engine::GameObject>>& list) {
    bool notifications = pool.SendNotifications();
    pool.SetSendNotifications(false);
    for (int i = 0; i < amount; ++i) {
        engine::Transform* copy = pool.Spawn(templateName, {-1000, 0, 0}, engine::Quaternion::identity());
        if (!copy) break;
        list.emplace_back(copy->gameObject());
        Stop(copy->gameObject());
        if (auto* loader = Loader.Get()) loader->PreLoadObject(copy->gameObject());
    }
    pool.SetSendNotifications(notifications);
}

engine::Routine PoolsCached::WarmUp() {
    if (auto* loader = Loader.Get()) loader->gameObject()->SetActive(true);
    for (engine::SpawnPool* pool : engine::PoolManager::Pools.Values()) {
        if (!pool || pool->PoolName() == SkippedPool) continue;
        auto& list = dic[pool->PoolName()];
        list.clear();
        for (engine::PrefabPool* prefabs : pool->prefabPools())
            SpawnCopies(prefabs->preloadAmount, *pool, prefabs->TemplateName(), list);
    }
    co_await engine::NextFrame();
    for (auto& [name, list] : dic) {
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
    if (auto* loader = Loader.Get()) engine::DestroyImmediate(loader->gameObject());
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
        loaderObject->SetActive(false);
        root.AddComponent<PoolsCached>()->Loader = loader;
    });
}
