#pragma once
// Loads the bundle of one asset reference for a view (a popup, a collection tab). The view runs
// Load() as a routine, waits for its end, reads Error (empty: the bundle is loaded) and takes its
// assets through DownloadManager::LoadAssetFromAssetBundle. A failure while the device is offline
// is tried again every 2 seconds of game time until it is back online. Dispose when the view is
// cleared or hidden; the routine may outlive the loader safely.
#include <memory>
#include <string>

#include "framework/content/AssetBundleObject.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class DownloadManager;

namespace Bundles {

class Loader {
public:
    Loader(DownloadManager* bundlesManager, AssetBundleObject bundle);
    ~Loader() { Dispose(); }
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    engine::Routine Load();
    void Dispose();

    const std::string& Error() const { return state_->error; }
    bool IsDone() const { return state_->isDone; }

private:
    struct State {
        engine::Ref<DownloadManager> bundlesManager;
        bool isDone = false;
        AssetBundleObject bundle;
        bool enabled = true;
        std::string error;
        engine::Subscription listening;
    };
    static engine::Routine Run(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace Bundles
