#pragma once
// The one entry point to downloadable content. It knows every registered bundle by URL, loads
// bundles on demand (from the package, the disk cache or the network) and answers through
// AssetBundleLoaded, unloads them, hands out their assets, and runs an endless background preload
// that fills the disk cache in the order the preload policy chooses, never competing with loads
// on demand. The last outcome of every bundle goes to a small result log ("/ab.data").
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/BaseSingleton.h"
#include "framework/content/AssetBundleData.h"
#include "framework/content/ILoader.h"
#include "framework/content/IPreloadBundlesProvider.h"
#include "framework/content/LoadAssetBundleEventArgs.h"
#include "framework/content/PreloadAssetBundleEventArgs.h"
#include "framework/content/IPrizeBundleService.h"
#include "platform/bundles/Asset.h"
#include "platform/bundles/AssetBundleRequest.h"
#include "platform/engine/Event.h"

class Cache;
namespace engine {
class AssetBundle;
}

class DownloadManager : public BaseGenericSingleton<DownloadManager>, public IPrizeBundleService {
public:
    enum class ErrorType { InternetConnection = 0, NotEnoughDiskSpace = 1 };

    class LoadBundleInformation {
    public:
        bool NeedToUnload = false;  // an unload was asked while the load ran
    };
    class PreloadBundleInformation {
    public:
        std::string AssetBundleUrl;
        std::unique_ptr<ILoader> Loader;
    };

    // The disk cache, set by the manager's template; set-up finds or adds one on this object.
    engine::Ref<Cache> cache;

    // An on-demand load answered (error empty on success); a preload stored a bundle; a load or
    // preload failed, or the cache is full.
    engine::Event<const LoadAssetBundleEventArgs&>& AssetBundleLoaded() override { return assetBundleLoaded_; }
    engine::Event<const PreloadAssetBundleEventArgs&>& AssetBundlePreloaded() override { return assetBundlePreloaded_; }
    engine::Event<ErrorType>& AssetBundleLoadingFailed() { return assetBundleLoadingFailed_; }

    // Set-up and configuration: shipped file names, limits in megabytes.
    void Initialize(const std::vector<std::string>& localBundles, int maxCacheSize, int minFreeSpace);
    void SetSize(int maxCacheSize, int minFreeSpace);
    // File name -> bundle; each goes in under its URL (a bundle whose URL gives no usable file
    // name is refused), then the cache takes the required flags and drops unlisted files.
    void RegisterAllAssetBundles(const std::map<std::string, std::shared_ptr<AssetBundleData>>& allBundlesByName);
    // Starts the preload loop (once), asking `provider` what to fetch next.
    void StartAssetBundlesPreload(std::shared_ptr<IPreloadBundlesProvider> provider);
    void SetPreloadPriority(std::optional<std::vector<std::string>> firstPriorityList);

    // Loading and access.
    void LoadAssetBundle(const std::string& assetBundleUrl) override;
    void UnloadBundle(const std::string& assetBundleUrl);
    engine::Asset LoadAssetFromAssetBundle(const std::string& assetName, const std::string& assetBundleUrl,
                                           engine::AssetType type) override;
    template <class T>
    auto LoadAssetFromAssetBundle(const std::string& assetName, const std::string& assetBundleUrl) {
        return engine::AssetTraits<T>::From(LoadAssetFromAssetBundle(assetName, assetBundleUrl, engine::AssetTraits<T>::type));
    }
    std::shared_ptr<engine::AssetBundleRequest> LoadAssetFromAssetBundleAsync(const std::string& assetName, const std::string& assetBundleUrl,
                                                                             engine::AssetType type);
    bool IsAssetBundleLoaded(const std::string& assetBundleUrl) const override;
    bool IsAssetBundleRegistered(const std::string& assetBundleUrl) const;
    // The registered record of a URL, or none.
    std::shared_ptr<const AssetBundleData> FindAssetBundle(const std::string& assetBundleUrl) const;
    bool IsFileCachedOrLocal(const std::string& url) const override;
    // The bundle is neither loaded, cached nor shipped. An unregistered URL is logged and answers false.
    bool IsNeedToPreloadAssetBundle(const std::string& assetBundleUrl) const;
    float GetAssetBundlePreloadProgress(const std::string& assetBundleUrl) const;
    std::vector<std::string> LoadingBundles() const;
    const std::string& LastPreloadError() const { return lastPreloadError_; }
    std::string GetAssetBundleStatistic(const std::string& url) const;

    // A bundle whose preloads keep failing is held back for a while (2 s after the first failure,
    // doubling up to 5 minutes), so the policy can fetch the others meanwhile.
    bool IsPreloadBackingOff(const std::string& assetBundleUrl) const;

    // "dd.MM.yyyy" of the UTC date, as the result log writes it.
    static std::string ResultDate(std::chrono::system_clock::time_point when);

protected:
    void UniqueAwake() override;

private:
    struct PreloadFailures {
        int count = 0;
        double retryAt = 0;  // game time
    };

    engine::Routine Download(std::shared_ptr<AssetBundleData> data, std::shared_ptr<LoadBundleInformation> info);
    engine::Routine Preload();
    engine::Routine PreloadBundle(std::string url);
    void DownloadFailed(const std::string& error, const std::string& loaderUrl, const AssetBundleData& data);
    void PreloadFinished(const std::string& url, const std::string& error, const std::string& loaderUrl, const AssetBundleData& data,
                         bool refusedByCache);
    // Logs an error line when the device is online; offline, a warning (which the logger drops).
    void LogFailure(const std::string& message) const;
    void UpdateResultLog(const std::string& loaderUrl, const AssetBundleData& data, const std::string& result);
    void ReadResultLog();

    std::map<std::string, std::shared_ptr<AssetBundleData>> allBundlesByUrl_;
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> assetBundles_;
    std::map<std::string, std::string> assetBundleStatistic_;
    std::map<std::string, std::shared_ptr<LoadBundleInformation>> loadingBundles_;
    std::unique_ptr<PreloadBundleInformation> preloadBundleInformation_;
    std::shared_ptr<IPreloadBundlesProvider> preloadProvider_;
    std::map<std::string, PreloadFailures> preloadFailures_;
    std::string lastPreloadError_;
    mutable std::set<std::string> reportedUnknown_;
    bool preloadStarted_ = false;

    engine::Event<const LoadAssetBundleEventArgs&> assetBundleLoaded_;
    engine::Event<const PreloadAssetBundleEventArgs&> assetBundlePreloaded_;
    engine::Event<ErrorType> assetBundleLoadingFailed_;
    engine::Subscription cacheFull_;
};
