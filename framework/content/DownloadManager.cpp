/*
 * Loads registered bundles on request and fetches others ahead of time, keeping the loaded ones by
 * URL. UniqueAwake() sets up the cache, which Initialize() and registration then rely on.
 * LoadAssetBundle() starts one Download() routine per URL, which takes a loader from the cache,
 * stores the bundle and raises the loaded event for everyone waiting. A single Preload() routine
 * asks the provider for URLs and yields to ordinary loads before starting each one. Both paths
 * write their outcome to a result log on disk.
 */
#include "framework/content/DownloadManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "framework/persistence/JSONDataSerializer.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/StringFormat.h"
#include "framework/content/Cache.h"
#include "framework/content/PreloadAssetBundleLoader.h"
#include "framework/content/UrlUtilities.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/net/Network.h"
#include "platform/storage/Files.h"

namespace {

std::string ResultLogPath() { return engine::Application::PersistentDataPath() + "/ab.data"; }

std::string NetworkState() { return std::string(engine::Network::Name(engine::Network::Reachability())); }

// The wait after failed preloads of one bundle grows from the first value up to the second;
// PreloadFinished() works it out.
constexpr double kFirstHoldSeconds = 2;
constexpr double kLongestHoldSeconds = 300;

}  // namespace

void DownloadManager::UniqueAwake() {
    allBundlesByUrl_.clear();
    assetBundles_.clear();
    loadingBundles_.clear();
    ReadResultLog();
    // A Cache already set or sitting on the same object is used before a new one is added, so
    // limits and files have one owner.
    if (!cache) cache = GetComponent<Cache>();
    if (!cache) cache = gameObject()->AddComponent<Cache>();
    cacheFull_ = cache->NotEnoughDiskSpace.Subscribe([this] { assetBundleLoadingFailed_.Raise(ErrorType::NotEnoughDiskSpace); });
}

// Any failure leaves the log empty rather than half filled, and startup goes on. The next result
// recorded then replaces the file on disk.
void DownloadManager::ReadResultLog() {
    assetBundleStatistic_.clear();
    std::string text;
    if (!engine::Files::Exists(ResultLogPath()) || !engine::Files::ReadText(ResultLogPath(), text) || text.empty()) return;
    try {
        assetBundleStatistic_ = JSONDataSerializer().Deserialize<std::map<std::string, std::string>>(text);
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("Failed to deserialize Asset Bundles Statistic {0} {1}", LoggerGroups::ASSET_BUNDLES, std::string(e.what()),
                               ResultLogPath());
        assetBundleStatistic_.clear();
    }
}

void DownloadManager::Initialize(const std::vector<std::string>& localBundles, int maxCacheSize, int minFreeSpace) {
    cache->Initialize(localBundles, maxCacheSize, minFreeSpace);
}

// Nothing is evicted here: the new limits count from the next write to the cache.
void DownloadManager::SetSize(int maxCacheSize, int minFreeSpace) {
    cache->MaxCacheSize = maxCacheSize;
    cache->MinFreeDiskSpace = minFreeSpace;
}

// Entries are added or replaced by URL, and none is taken out, so a bundle from an earlier call
// stays registered. The cache gets the full map, including entries skipped by the loop.
void DownloadManager::RegisterAllAssetBundles(const std::map<std::string, std::shared_ptr<AssetBundleData>>& allBundlesByName) {
    for (const auto& [name, data] : allBundlesByName) {
        if (!data) continue;
        if (data->FileName().empty()) {
            Logger::LogError("Bad bundle url " + data->Url + ": it names no file; the bundle is left out", LoggerGroups::ASSET_BUNDLES);
            continue;
        }
        allBundlesByUrl_[data->Url] = data;
    }
    cache->UpdateBundlesRequirement(allBundlesByName);
}

void DownloadManager::StartAssetBundlesPreload(std::shared_ptr<IPreloadBundlesProvider> provider) {
    preloadProvider_ = std::move(provider);
    // The routine is started once. Later calls only swap the provider, which the running routine
    // picks up on its next turn; a null one makes it idle.
    if (preloadStarted_ || !preloadProvider_) return;
    preloadStarted_ = true;
    StartRoutine(Preload());
}

void DownloadManager::SetPreloadPriority(std::optional<std::vector<std::string>> firstPriorityList) {
    if (preloadProvider_) preloadProvider_->SetFirstPriorityPreloadList(std::move(firstPriorityList));
}

// A loaded bundle is answered inside this call, so callers must subscribe first. An unknown URL is
// only logged and gets no answer, which is why waiting callers check IsAssetBundleRegistered()
// beforehand.
void DownloadManager::LoadAssetBundle(const std::string& url) {
    if (IsAssetBundleLoaded(url)) {
        assetBundleLoaded_.Raise(LoadAssetBundleEventArgs(url, ""));
        return;
    }
    if (auto loading = loadingBundles_.find(url); loading != loadingBundles_.end()) {
        loading->second->NeedToUnload = false;  // that load answers when it ends
        return;
    }
    auto data = allBundlesByUrl_.find(url);
    if (data == allBundlesByUrl_.end()) {
        engine::Log::Error("Unknown bundle " + url);
        return;
    }
    auto info = std::make_shared<LoadBundleInformation>();
    // Entered before the routine starts, because Download() erases the entry when its load ends
    // and further requests find the running load through it.
    loadingBundles_[url] = info;
    StartRoutine(Download(data->second, info));
}

// The parameters are taken by value so that the data and the flag stay alive across the waits,
// even if the registry replaces its entry.
engine::Routine DownloadManager::Download(std::shared_ptr<AssetBundleData> data, std::shared_ptr<LoadBundleInformation> info) {
    const std::string url = data->Url;
    // If the same bundle is being preloaded, wait for that to end instead of running two loaders
    // for one file at once.
    while (preloadBundleInformation_ && preloadBundleInformation_->AssetBundleUrl == url && preloadBundleInformation_->Loader &&
           !preloadBundleInformation_->Loader->IsDone())
        co_await engine::NextFrame();

    std::unique_ptr<ILoader> loader = cache->GetAssetBundleLoader(url, data->Crc, false, data->Required);
    loader->Load();
    while (!loader->IsDone()) co_await engine::NextFrame();

    std::string error = loader->Error();
    // A loader that reports no error but has no bundle still counts as a failure, so a stored
    // bundle is never null.
    if (error.empty()) {
        if (auto bundle = loader->AssetBundle()) {
            assetBundles_[url] = bundle;
            UpdateResultLog(loader->Url(), *data, "Download: Success");
        } else {
            error = "AssetBundle is null";
        }
    }
    if (!error.empty()) DownloadFailed(error, loader->Url(), *data);
    loader->Dispose();
    loader.reset();
    // Erased before the event is raised, so that a handler asking for the URL again after a
    // failure starts a new load instead of joining one that has ended.
    loadingBundles_.erase(url);

    // An unload asked for during the load is carried out only now. Listeners then get the error
    // "UnloadBundle", so they don't take the bundle for usable. The info object outlives its map
    // entry through this routine's own pointer.
    if (info->NeedToUnload) {
        co_await engine::WaitForSeconds(1);
        UnloadBundle(url);
        error = "UnloadBundle";
        co_await engine::NextFrame();
    }
    assetBundleLoaded_.Raise(LoadAssetBundleEventArgs(url, error));
}

// Failures while offline are expected and go out as warnings; only those with a reachable network
// are logged as errors.
void DownloadManager::LogFailure(const std::string& message) const {
    if (engine::Network::IsReachable()) Logger::LogError(message, LoggerGroups::ASSET_BUNDLES);
    else Logger::LogWarning(message, LoggerGroups::ASSET_BUNDLES);
}

// Runs before Download() raises its answer, so listeners for failures hear of it ahead of those
// waiting for the bundle.
void DownloadManager::DownloadFailed(const std::string& error, const std::string& loaderUrl, const AssetBundleData& data) {
    assetBundleLoadingFailed_.Raise(ErrorType::InternetConnection);
    const std::string message =
        StringFormat::Format("Failed to load asset bundle: {0} error: {1} networkState: {2}", loaderUrl, error, NetworkState());
    LogFailure(message);
    UpdateResultLog(loaderUrl, data, "Download: " + message);
}

// Runs without end, one bundle at a time. With nothing to preload it asks again after a second;
// after an error it pauses for two. PreloadBundle() may return early without touching
// lastPreloadError_, in which case an older error still brings the pause.
engine::Routine DownloadManager::Preload() {
    for (;;) {
        std::optional<std::string> url = preloadProvider_ ? preloadProvider_->GetAssetBundleToPreload() : std::nullopt;
        if (!url) {
            co_await engine::WaitForSeconds(1);
            continue;
        }
        co_await PreloadBundle(*url);
        if (!lastPreloadError_.empty()) co_await engine::WaitForSeconds(2);
    }
}

engine::Routine DownloadManager::PreloadBundle(std::string url) {
    while (!loadingBundles_.empty() || !engine::Network::IsReachable()) co_await engine::NextFrame();
    // The wait above can be long, so the need is checked again. A true result also proves the URL
    // is registered, which the at() below depends on.
    if (!IsNeedToPreloadAssetBundle(url)) co_return;  // meanwhile loaded or cached; the last error stays

    std::shared_ptr<AssetBundleData> data = allBundlesByUrl_.at(url);
    preloadBundleInformation_ = std::make_unique<PreloadBundleInformation>();
    preloadBundleInformation_->AssetBundleUrl = url;
    preloadBundleInformation_->Loader = cache->GetAssetBundleLoader(url, data->Crc, true, data->Required);
    engine::RoutineHandle handle = preloadBundleInformation_->Loader->Load();
    // Waits for the routine itself and not for the loader's IsDone(), as a routine stopped midway
    // would never set that. The check further down turns such a stop into an error.
    co_await engine::WaitUntil([handle] { return handle.IsDone(); });

    // The loader is moved out and the record cleared before the outcome is reported, so handlers
    // see no preload in progress and a Download() waiting for this URL can go on.
    std::unique_ptr<ILoader> loader = std::move(preloadBundleInformation_->Loader);
    preloadBundleInformation_.reset();
    lastPreloadError_ = loader->Error();
    if (lastPreloadError_.empty() && !loader->IsDone()) lastPreloadError_ = "The preload was stopped";
    auto* preloader = dynamic_cast<PreloadAssetBundleLoader*>(loader.get());
    PreloadFinished(url, lastPreloadError_, loader->Url(), *data, preloader && preloader->RefusedByCache());
    loader->Dispose();
}

void DownloadManager::PreloadFinished(const std::string& url, const std::string& error, const std::string& loaderUrl,
                                      const AssetBundleData& data, bool refusedByCache) {
    if (error.empty()) {
        // Success forgets earlier failures, so a later one starts again from the shortest hold.
        preloadFailures_.erase(url);
        UpdateResultLog(loaderUrl, data, "Preload: Success");
        assetBundlePreloaded_.Raise(PreloadAssetBundleEventArgs{url});
        return;
    }
    const std::string message =
        StringFormat::Format("Failed to preload asset bundle: {0} error: {1} networkState: {2}", url, error, NetworkState());
    LogFailure(message);
    // A full disk was reported by the cache already; it is no lost connection.
    if (!refusedByCache) assetBundleLoadingFailed_.Raise(ErrorType::InternetConnection);
    UpdateResultLog(loaderUrl, data, "Preload: " + message);
    PreloadFailures& failures = preloadFailures_[url];
    ++failures.count;
    // The hold doubles with each failure in a row: 2 seconds after the first, 4 after the second,
    // 256 after the eighth, and from the ninth on 300, as 512 is over the limit. Capping the
    // exponent at 16 keeps the power small however high the count climbs.
    const double hold = std::min(kLongestHoldSeconds, kFirstHoldSeconds * std::pow(2.0, std::min(failures.count - 1, 16)));
    failures.retryAt = engine::Time::GameTime() + hold;
}

// Compares with game time, the same clock that set retryAt. Preload() does not ask this itself, so
// whoever chooses the next URL has to.
bool DownloadManager::IsPreloadBackingOff(const std::string& url) const {
    auto it = preloadFailures_.find(url);
    return it != preloadFailures_.end() && engine::Time::GameTime() < it->second.retryAt;
}

// A bundle still loading can't be unloaded yet, so it is only marked and Download() finishes the
// job. A new LoadAssetBundle() call for the URL during the load takes the mark back.
void DownloadManager::UnloadBundle(const std::string& url) {
    if (auto it = assetBundles_.find(url); it != assetBundles_.end()) {
        if (it->second && it->second->IsLoaded()) it->second->Unload(true);
        assetBundles_.erase(it);
    }
    if (auto loading = loadingBundles_.find(url); loading != loadingBundles_.end()) loading->second->NeedToUnload = true;
}

// Never starts a load: the bundle must have been loaded before. Failures are logged and give an
// empty asset.
engine::Asset DownloadManager::LoadAssetFromAssetBundle(const std::string& assetName, const std::string& url, engine::AssetType type) {
    std::string reason;
    auto it = assetBundles_.find(url);
    if (it == assetBundles_.end()) {
        reason = "A/b not loaded";
    } else if (it->second && it->second->IsLoaded()) {
        if (engine::Asset asset = it->second->LoadAsset(assetName, type)) return asset;
        reason = "asset is null";
    }
    Logger::LogErrorFormat("Failed to Load Asset {0} From a/b {1} with error {2}", LoggerGroups::ASSET_BUNDLES, assetName,
                           UrlUtilities::GetFileNameByUrl(url), reason);
    return {};
}

// Returns null when the bundle is not ready. An asset name the bundle lacks is not noticed here,
// so the caller must check the finished request.
std::shared_ptr<engine::AssetBundleRequest> DownloadManager::LoadAssetFromAssetBundleAsync(const std::string& assetName, const std::string& url,
                                                                                          engine::AssetType type) {
    auto it = assetBundles_.find(url);
    if (it == assetBundles_.end() || !it->second || !it->second->IsLoaded()) {
        Logger::LogErrorFormat("Failed to LoadAssetFromAssetBundleAsync {0} {1}", LoggerGroups::ASSET_BUNDLES, assetName, url);
        return nullptr;
    }
    return it->second->LoadAssetAsync(assetName, type);
}

bool DownloadManager::IsAssetBundleLoaded(const std::string& url) const { return assetBundles_.count(url) > 0; }

bool DownloadManager::IsAssetBundleRegistered(const std::string& url) const { return allBundlesByUrl_.count(url) > 0; }

std::shared_ptr<const AssetBundleData> DownloadManager::FindAssetBundle(const std::string& url) const {
    auto it = allBundlesByUrl_.find(url);
    return it == allBundlesByUrl_.end() ? nullptr : it->second;
}

bool DownloadManager::IsFileCachedOrLocal(const std::string& url) const { return cache->IsFileCachedOrLocal(url); }

// False covers several cases: already loaded, not registered, in the disk cache, or shipped with
// the package.
bool DownloadManager::IsNeedToPreloadAssetBundle(const std::string& url) const {
    if (IsAssetBundleLoaded(url)) return false;
    auto it = allBundlesByUrl_.find(url);
    if (it == allBundlesByUrl_.end()) {
        // Asked by a policy that queued a bundle nobody registered: not worth ending the game
        // for, and worth one line, not one every second.
        if (reportedUnknown_.insert(url).second)
            Logger::LogError("Critical Error: Failed to check ab " + url + ": the bundle is not registered", LoggerGroups::UNGROUPED);
        return false;
    }
    return !cache->IsFileCachedOrLocal(it->second->Url);
}

// Outside a running preload the answer is all or nothing. An unregistered URL gives 1, because
// there is nothing to preload for it.
float DownloadManager::GetAssetBundlePreloadProgress(const std::string& url) const {
    if (preloadBundleInformation_ && preloadBundleInformation_->AssetBundleUrl == url)
        return preloadBundleInformation_->Loader ? preloadBundleInformation_->Loader->Progress() : 0.0f;
    return IsNeedToPreloadAssetBundle(url) ? 0.0f : 1.0f;
}

std::vector<std::string> DownloadManager::LoadingBundles() const {
    std::vector<std::string> urls;
    for (const auto& [url, info] : loadingBundles_) urls.push_back(url);
    return urls;
}

// Looked up by file name, the key UpdateResultLog() writes under, and empty when no result was
// recorded.
std::string DownloadManager::GetAssetBundleStatistic(const std::string& url) const {
    auto it = assetBundleStatistic_.find(UrlUtilities::GetFileNameByUrl(url));
    return it == assetBundleStatistic_.end() ? std::string() : it->second;
}

// The date is in UTC, with the offsets of std::tm added back: 5 March 2024 has tm_mon 2 and
// tm_year 124 and gives "05.03.2024".
std::string DownloadManager::ResultDate(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];  // room for any int the fields could hold
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900);
    return text;
}

void DownloadManager::UpdateResultLog(const std::string& loaderUrl, const AssetBundleData& data, const std::string& result) {
    // Keyed by the bundle's file name, which is also the file name of the loader's address (a
    // shipped bundle is read from the package folder under the same name).
    assetBundleStatistic_[data.FileName()] = StringFormat::Format("Url: {0} Crc: {1}, Date: {2}, Result: {3}", loaderUrl, data.Crc,
                                                                  ResultDate(std::chrono::system_clock::now()), result);
    // The whole log is written again after each result. It holds one line per bundle file, so a
    // new result replaces the previous one and the file does not grow with repeated loads.
    engine::Json log = engine::Json::object();
    for (const auto& [file, line] : assetBundleStatistic_) log[file] = line;
    engine::Files::WriteText(ResultLogPath(), JSONDataSerializer::Dump(log, Formatting::None));
}
