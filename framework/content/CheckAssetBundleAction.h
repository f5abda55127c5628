#pragma once
// A chain step that makes one bundle loaded before the chain goes on, or stops the chain there and
// reports the failure. While it waits for the download manager's answer it keeps itself alive.
#include <string>

#include "framework/actions/ExecutingAction.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class DownloadManager;
struct LoadAssetBundleEventArgs;

class CheckAssetBundleAction : public ExecutingAction {
public:
    // An empty URL throws std::invalid_argument.
    CheckAssetBundleAction(std::string assetBundleName, DownloadManager* downloadManager);

    // Finishes at once for a loaded bundle; otherwise when the download manager answers. A bundle
    // the manager doesn't know fails at once.
    void Execute() override;
    bool Finished() const { return finished_; }
    const std::string& Error() const { return error_; }
    engine::Event<> FailedToLoadBundle;

    // Stops the chain here, stops listening and unloads the bundle. Nothing in the game calls it.
    void CancelOrUnloadBundle();

private:
    void OnLoaded(const LoadAssetBundleEventArgs& args);
    void Fail(const std::string& error);

    std::string assetBundleName_;
    engine::Ref<DownloadManager> downloadManager_;
    bool finished_ = false;
    std::string error_;
    engine::Subscription listening_;
};
