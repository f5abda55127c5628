#pragma once
// On its first frame, spawns the pre-made copies of every pool's templates once (the particle
// effects aside), renders each off-screen, and gives them back the next frame, so their first
// real spawn needs no upload.
#include <map>
#include <string>
#include <vector>

#include "framework/AssetGPULoader.h"
#include "framework/BaseSingleton.h"
#include "platform/pool/SpawnPool.h"

class PoolsCached : public BaseGenericSingleton<PoolsCached> {
public:
    static constexpr const char* TemplateName = "PoolsCached";
    static constexpr const char* SkippedPool = "Particles";

    // Set in the template: an inactive child with the warm-up camera.
    engine::Ref<AssetGPULoader> Loader;

    bool Finished() const { return finished_; }

    // The manager's template: an inactive loader child with its camera.
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    engine::Routine WarmUp();
    void SpawnCopies(int amount, engine::SpawnPool& pool, const std::string& templateName,
                     std::vector<engine::Ref<engine::GameObject>>& list);

    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> dic;
    bool finished_ = false;
};
