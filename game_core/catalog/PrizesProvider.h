#pragma once
// A room's pool of spawnable prizes: four (category, colour) entries for every prize category
// whose bundle has loaded, from the standard catalogue and the room's own. The pool grows as
// bundles load while the room is open. The bundle service must outlive the provider.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game_core/flow/Game.h"
#include "game_core/flow/GameSettings.h"
#include "framework/content/IPrizeBundleService.h"
#include "game_core/catalog/Present.h"
#include "platform/engine/Event.h"

namespace Tollgrove::Store {

class PrizesProvider {
public:
    PrizesProvider(std::shared_ptr<const Config::GameSettings> gameSettings, std::shared_ptr<const ::Game> currentGame,
                   IPrizeBundleService* downloadManager);
    ~PrizesProvider() { Dispose(); }
    PrizesProvider(const PrizesProvider&) = delete;
    PrizesProvider& operator=(const PrizesProvider&) = delete;

    bool HasPrizes() const { return !prizesForCurrentGame_.empty(); }
    // A uniform pick; an empty pool throws std::runtime_error (ask HasPrizes first).
    Present GetPrize() const;
    // The prize's object template from its category's bundle; none (logged for an unknown name).
    engine::GameObject* GetPrizeTemplate(const std::string& templateName) const;
    const std::vector<Present>& Prizes() const { return prizesForCurrentGame_; }
    void Dispose();

private:
    void AddCatalogue(const PrizesData* catalogue);
    void AddPrizes(const std::string& url);
    void DownloadManager_AssetBundleLoaded(const LoadAssetBundleEventArgs& args);
    void DownloadManager_AssetBundlePreloaded(const PreloadAssetBundleEventArgs& args);

    std::shared_ptr<const ::Game> currentGame_;
    IPrizeBundleService* downloadManager_;
    std::shared_ptr<const Config::GameSettings> gameSettings_;
    std::vector<Present> prizesForCurrentGame_;
    std::vector<std::string> urlOrder_;                          // first mention of each URL
    std::map<std::string, std::string> prizesByAssetBundleUrl_;  // URL -> category
    std::map<std::string, std::string> assetBundleUrlByTemplateName_;
    std::set<std::string> addedUrls_;  // a category is added once, however often its bundle loads
    engine::SubscriptionSet subscriptions_;
};

}  // namespace Tollgrove::Store
