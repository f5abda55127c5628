/*
 * Holds up an action chain until one bundle is loaded. Execute() goes on at once if the bundle is
 * there, and otherwise subscribes to the download manager and requests it. OnLoaded() picks out
 * the answer for its own URL and either runs the next actions or calls Fail(), which cuts them
 * off.
 */
#include "framework/content/CheckAssetBundleAction.h"

#include <stdexcept>

#include "framework/content/DownloadManager.h"

CheckAssetBundleAction::CheckAssetBundleAction(std::string assetBundleName, DownloadManager* downloadManager)
    : assetBundleName_(std::move(assetBundleName)), downloadManager_(downloadManager) {
    if (assetBundleName_.empty()) throw std::invalid_argument("assetBundleName");
}

void CheckAssetBundleAction::Execute() {
    if (!downloadManager_) return Fail("No download manager");
    if (downloadManager_->IsAssetBundleLoaded(assetBundleName_)) {
        finished_ = true;
        InvokeNextActions();
        return;
    }
    // The manager never answers for a bundle it doesn't know: end here rather than wait forever.
    if (!downloadManager_->IsAssetBundleRegistered(assetBundleName_)) return Fail("Unknown bundle " + assetBundleName_);
    std::shared_ptr<ExecutingAction> self = weak_from_this().lock();  // the chain may be held by nobody else
    // Subscribed before the request, so that an answer raised during the call is not missed. The
    // captured self forms a cycle through listening_, which OnLoaded() breaks by resetting it.
    listening_ = downloadManager_->AssetBundleLoaded().Subscribe([this, self](const LoadAssetBundleEventArgs& args) { OnLoaded(args); });
    downloadManager_->LoadAssetBundle(assetBundleName_);
}

void CheckAssetBundleAction::OnLoaded(const LoadAssetBundleEventArgs& args) {
    if (args.AssetBundleUrl != assetBundleName_) return;
    auto keep = weak_from_this().lock();  // resetting the subscription drops the handler's hold on us
    listening_.Reset();
    if (args.Error.empty()) {
        finished_ = true;
        InvokeNextActions();
    } else {
        Fail(args.Error);
    }
}

// A failed step counts as finished too, so Error() tells the two outcomes apart. The fields are
// set before the event so that its handlers read the final state.
void CheckAssetBundleAction::Fail(const std::string& error) {
    BreakConnections();
    error_ = error;
    finished_ = true;
    FailedToLoadBundle.Raise();
}

void CheckAssetBundleAction::CancelOrUnloadBundle() {
    BreakConnections();
    listening_.Reset();
    if (downloadManager_) downloadManager_->UnloadBundle(assetBundleName_);
}
