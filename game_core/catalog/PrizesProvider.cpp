/*
 * Fills the pool of prizes from two catalogues as their bundles become available. The constructor
 * subscribes to the bundle service, indexes both catalogues by URL and by template name, then adds
 * the bundles already loaded and requests those on the device. Later events take the same path: a
 * preloaded bundle is requested, and a loaded one puts its category into the pool. GetPrize draws
 * from that pool, and GetPrizeTemplate finds the bundle for the drawn prize's template name.
 */
#include "game_core/catalog/PrizesProvider.h"

#include <stdexcept>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/MathUtility.h"

namespace Tollgrove::Store {

namespace {

constexpr Enums::Sort kColours[] = {Enums::Sort::Blue, Enums::Sort::Green, Enums::Sort::Purple, Enums::Sort::Red};

}  // namespace

PrizesProvider::PrizesProvider(std::shared_ptr<const Config::GameSettings> gameSettings,
                               std::shared_ptr<const ::Game> currentGame, IPrizeBundleService* downloadManager)
    : currentGame_(std::move(currentGame)), downloadManager_(downloadManager), gameSettings_(std::move(gameSettings)) {
    if (downloadManager_) {
        // Subscribing comes before the load requests below, so a load that reports at once is
        // still heard.
        subscriptions_ += downloadManager_->AssetBundleLoaded().Subscribe(
            [this](const LoadAssetBundleEventArgs& a) { DownloadManager_AssetBundleLoaded(a); });
        subscriptions_ += downloadManager_->AssetBundlePreloaded().Subscribe(
            [this](const PreloadAssetBundleEventArgs& a) { DownloadManager_AssetBundlePreloaded(a); });
    }
    // Both catalogues must be indexed before the loop below, because AddPrizes ignores a URL it
    // cannot find. The room's catalogue comes second, so its entries win over the standard ones.
    AddCatalogue(gameSettings_ ? gameSettings_->StandardPrizes.get() : nullptr);
    AddCatalogue(currentGame_ ? currentGame_->Prizes.get() : nullptr);
    if (!downloadManager_) return;
    // A bundle neither loaded nor on the device is not requested here; it joins once its preloaded
    // event arrives.
    for (const std::string& url : std::vector<std::string>(urlOrder_)) {
        if (downloadManager_->IsAssetBundleLoaded(url)) AddPrizes(url);
        else if (downloadManager_->IsFileCachedOrLocal(url)) downloadManager_->LoadAssetBundle(url);
    }
}

void PrizesProvider::AddCatalogue(const PrizesData* catalogue) {
    if (!catalogue) return;
    for (const auto& item : catalogue->Items) {
        if (!prizesByAssetBundleUrl_.count(item.AssetBundleUrl)) urlOrder_.push_back(item.AssetBundleUrl);
        prizesByAssetBundleUrl_[item.AssetBundleUrl] = item.Name;  // a later entry names the category
        // Registers four template names per category, such as "HatBlue" and "HatRed" for a
        // category "Hat", all leading to the same bundle.
        for (Enums::Sort colour : kColours)
            assetBundleUrlByTemplateName_[Present::GetTemplateName(item.Name, colour)] = item.AssetBundleUrl;
    }
}

void PrizesProvider::AddPrizes(const std::string& url) {
    auto it = prizesByAssetBundleUrl_.find(url);
    // The URL is marked as added only if the catalogues know it. A repeated load event stops here,
    // otherwise the category would gain four more entries and be drawn more often.
    if (it == prizesByAssetBundleUrl_.end() || !addedUrls_.insert(url).second) return;
    for (Enums::Sort colour : kColours) prizesForCurrentGame_.emplace_back(it->second, colour);
}

void PrizesProvider::DownloadManager_AssetBundleLoaded(const LoadAssetBundleEventArgs& args) {
    // A failed load has no templates to spawn: its category stays out of the pool.
    if (!args.Error.empty()) return;
    AddPrizes(args.AssetBundleUrl);
}

void PrizesProvider::DownloadManager_AssetBundlePreloaded(const PreloadAssetBundleEventArgs& args) {
    // Only bundles of this room's catalogues are requested; the pool grows later, when the loaded
    // event follows.
    if (prizesByAssetBundleUrl_.count(args.AssetBundleUrl) && downloadManager_)
        downloadManager_->LoadAssetBundle(args.AssetBundleUrl);
}

Present PrizesProvider::GetPrize() const {
    if (prizesForCurrentGame_.empty()) throw std::runtime_error("Failed to generate prize for game.");
    return MathUtility::SelectRandomValue(prizesForCurrentGame_);
}

engine::GameObject* PrizesProvider::GetPrizeTemplate(const std::string& templateName) const {
    auto it = assetBundleUrlByTemplateName_.find(templateName);
    // A provider built without a bundle service ends here as well, whatever the name.
    if (it == assetBundleUrlByTemplateName_.end() || !downloadManager_) {
        Logger::LogErrorFormat("Unknown prefab {0}. Check your prize category.", LoggerGroups::THRONGLE, templateName);
        return nullptr;
    }
    return downloadManager_->LoadAssetFromAssetBundle(templateName, it->second, engine::AssetType::GameObject)
        .AsGameObject();
}

// The handlers capture this, so the subscriptions must end before the provider does. The
// destructor calls this again after an early Dispose.
void PrizesProvider::Dispose() { subscriptions_.Clear(); }

}  // namespace Tollgrove::Store
