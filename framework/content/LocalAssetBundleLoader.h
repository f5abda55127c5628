/*
 * An ILoader whose read runs as a routine on a behaviour it does not own, keeping the outcome in
 * members that stay readable after the reader is released.
 */
#pragma once
// Loads a bundle that ships inside the package, through the engine's URL reader (no CRC check).
#include <memory>
#include <string>

#include "framework/content/ILoader.h"
#include "platform/engine/GameObject.h"

namespace engine {
class UrlReader;
}

class LocalAssetBundleLoader : public ILoader {
public:
    LocalAssetBundleLoader(engine::Behaviour* contextBehaviour, std::string localUrl);
    ~LocalAssetBundleLoader() override;

    std::shared_ptr<engine::AssetBundle> AssetBundle() const override { return assetBundle_; }
    std::string Error() const override { return error_; }
    std::string Url() const override { return url_; }
    bool IsDone() const override { return isDone_; }
    float Progress() const override;
    std::shared_ptr<engine::Texture> Texture() const override;
    engine::RoutineHandle Load() override;
    void Dispose() override;

private:
    engine::Routine LoadBundle();

    // Tested before use, since the behaviour can be gone by the time of Load or Dispose.
    engine::Ref<engine::Behaviour> contextBehaviour_;
    engine::RoutineHandle routine_;
    // Exists from the routine's start until Dispose; without it Progress is 0 and Texture is null.
    std::shared_ptr<engine::UrlReader> reader_;
    std::shared_ptr<engine::AssetBundle> assetBundle_;
    std::string error_;
    // Stays false when Dispose stops a load midway.
    bool isDone_ = false;
    std::string url_;
};
