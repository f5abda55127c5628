/*
 * Works out at run time which bundles a room or a scene still lacks and builds a chain with one
 * check for each of them. PossibleBundles lists the candidates, Execute leaves out those already
 * loaded, and the chain then receives this step's own next actions, so the scene load follows once
 * the checks are through. A failed check, or a start that can't go on, ends in FailedToLoad.
 */
#include "framework/content/LoadAssetBundlesAction.h"

#include "framework/actions/LinearMultyAction.h"
#include "framework/content/CheckAssetBundleAction.h"
#include "framework/content/DownloadManager.h"
#include "game_core/flow/Game.h"
#include "game_core/flow/Scene.h"

LoadAssetBundlesAction::LoadAssetBundlesAction(std::shared_ptr<const Game> game, std::vector<std::string> additionalBundles,
                                               DownloadManager* downloadManager)
    : game_(std::move(game)), additionalBundles_(std::move(additionalBundles)), downloadManager_(downloadManager) {}

LoadAssetBundlesAction::LoadAssetBundlesAction(std::shared_ptr<const Scene> scene, DownloadManager* downloadManager)
    : scene_(std::move(scene)), downloadManager_(downloadManager) {}

// The room's scene bundle goes in even when it must still be downloaded, while the extras count
// only if cached or shipped, so a missing prize bundle doesn't hold up entry. With scene S not on
// the device, A cached and B absent, the result is S, A.
std::vector<std::string> LoadAssetBundlesAction::PossibleBundles() const {
    std::vector<std::string> possible;
    if (game_) {
        // A room whose scene comes with the game needs no scene bundle.
        if (game_->Scene && !game_->Scene->AssetBundleUrl.empty()) possible.push_back(game_->Scene->AssetBundleUrl);
        std::vector<std::string> more = game_->GetAdditionalAssetBundles();
        more.insert(more.end(), additionalBundles_.begin(), additionalBundles_.end());
        for (const auto& url : more)
            if (!url.empty() && downloadManager_ && downloadManager_->IsFileCachedOrLocal(url)) possible.push_back(url);
    } else if (scene_ && !scene_->AssetBundleUrl.empty()) {
        possible.push_back(scene_->AssetBundleUrl);
    }
    return possible;
}

void LoadAssetBundlesAction::Fail() {
    BreakConnections();
    FailedToLoad.Raise();
}

void LoadAssetBundlesAction::Execute() {
    // Execute may run again, so the subscriptions to the previous run's checks go first; otherwise
    // an old check could still raise FailedToLoad.
    failures_.Clear();
    needed_.clear();
    if (!game_ && !scene_) return Fail();
    for (const auto& url : PossibleBundles())
        if (!downloadManager_ || !downloadManager_->IsAssetBundleLoaded(url)) needed_.push_back(url);
    // Without a download manager only content that needs no bundle can go on.
    if (!downloadManager_ && !needed_.empty()) return Fail();

    if (needed_.empty()) {
        chain_ = ExecutingAction::Empty();
    } else {
        ExecutingActionList checks;
        for (const auto& url : needed_) {
            auto check = std::make_shared<CheckAssetBundleAction>(url, downloadManager_.Get());
            // Dropped with this step, so the handler never outlives it.
            failures_ += check->FailedToLoadBundle.Subscribe([this] { FailedToLoad.Raise(); });
            checks.push_back(std::move(check));
        }
        chain_ = std::make_shared<LinearMultyAction>(std::move(checks));
    }
    // The chain, not this step, carries on to the next actions, which must be set before it
    // executes.
    chain_->SetNextActions(NextActions());
    chain_->Execute();
}
