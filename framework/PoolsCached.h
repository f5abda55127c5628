#pragma once
// On its first frame, spawns the pre-made copies of every pool's templates once (the particle
// effects aside), renders each off-screen, and gives them back the next frame, so their first
// real spawn needs no upload. The table's pools come with its room, after the managers: each
// scene load warms the pools that arrived since, behind the loading overlay.
#include <map>
#include <string>
#include <vector>

#include "framework/AssetGPULoader.h"
#include "framework/BaseSingleton.h"
#include "platform/engine/Event.h"
#include "platform/pool/SpawnPool.h"

class PoolsCached : public BaseGenericSingleton<PoolsCached> {
public:
    static constexpr const char* TemplateName = "PoolsCached";
    static constexpr const char* SkippedPool = "Particles";

    // Set in the template: an inactive child with the warm-up camera.
    engine::Ref<AssetGPULoader> Loader;

    bool Finished() const { return finished_; }
    // The pool of that name has been warmed in its present life.
    bool Warmed(const std::string& poolName) const;

    // The manager's template: an inactive loader child with its camera.
    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WarmUp();
    // Pools alive now that no warm-up has seen yet.
    std::vector<engine::SpawnPool*> NewPools();
    void SpawnCopies(int amount, engine::SpawnPool& pool, const std::string& templateName,
                     std::vector<engine::Ref<engine::GameObject>>& list);

    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> dic;
    std::vector<engine::Ref<engine::SpawnPool>> warmed_;
    engine::Subscription sceneLoaded_;
    bool running_ = false;
    bool finished_ = false;
};
