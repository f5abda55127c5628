/*
 * Keeps a folder of downloaded bundle files together with an index of their sizes and eviction
 * order. Initialize() loads the index and sets the limits, so it has to run before files are
 * written or looked up. Write() evicts until the new file fits, stores it and adds its entry, and
 * LoadFromFile() renews a file's place in the order. Each of these saves the index at once, so the
 * order survives a restart. GetAssetBundleLoader() picks the kind of loader for a URL and hands it
 * this cache.
 */
#include "framework/content/Cache.h"

#include <system_error>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/StringFormat.h"
#include "framework/content/AssetBundleData.h"
#include "framework/content/AssetBundleLoader.h"
#include "framework/content/LocalAssetBundleLoader.h"
#include "framework/content/PreloadAssetBundleLoader.h"
#include "framework/content/UrlUtilities.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/Caching.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/storage/Files.h"

namespace fs = std::filesystem;

namespace {
fs::path CacheFolderPath() { return fs::path(engine::Application::PersistentDataPath() + "/data/"); }
fs::path StatisticPath() { return fs::path(engine::Application::PersistentDataPath() + "/info.data"); }
}  // namespace

void Cache::Initialize(const std::vector<std::string>& localBundles, int maxSize, int minFreeSize) {
    localAssetBundles_ = std::set<std::string>(localBundles.begin(), localBundles.end());
    cacheFolder_ = CacheFolderPath();
    statisticPath_ = StatisticPath();
    assetBundlesStatistic_ = AssetBundlesStatistic();
    assetBundlesStatistic_.LoadFromFile(statisticPath_);
    MaxCacheSize = maxSize;
    MinFreeDiskSpace = minFreeSize;
}

// Both lookups go by the file name in the URL, so two URLs that end in the same file name share
// one entry.
bool Cache::IsFileCachedOrLocal(const std::string& url) const {
    const std::string file = UrlUtilities::GetFileNameByUrl(url);
    return Exists(file) || (!file.empty() && localAssetBundles_.count(file) > 0);
}

bool Cache::TryGetLocalUrl(const std::string& url, std::string& localUrl) const {
    const std::string file = UrlUtilities::GetFileNameByUrl(url);
    if (file.empty() || !localAssetBundles_.count(file)) {
        localUrl.clear();
        return false;
    }
    localUrl = engine::Application::StreamingAssetsPath() + "/" + file;
    return true;
}

void Cache::SaveStatistic() { assetBundlesStatistic_.Save(statisticPath_); }

std::shared_ptr<engine::AssetBundleCreateRequest> Cache::LoadFromFile(const std::string& fileName, uint32_t crc) {
    assetBundlesStatistic_.MarkFileAsUsed(fileName);
    SaveStatistic();
    return engine::AssetBundle::LoadFromFileAsync(cacheFolder_ / fileName, crc);
}

// Reaching the size limit exactly is allowed, reaching the free space limit is not. With
// MaxCacheSize 100 and 95 in the index, a 5 MB file passes the first test (100 > 100 is false).
// With 60 MB free and MinFreeDiskSpace 50, a 10 MB file fails the second (50 > 50 is false).
bool Cache::Fits(float size) const {
    if (assetBundlesStatistic_.StatisticalSize() + size > static_cast<float>(MaxCacheSize)) return false;
    const int64_t free = freeSpace_ ? freeSpace_() : engine::Files::FreeSpaceMiB(engine::Application::PersistentDataPath());
    // When the device can't tell, only the size limit applies: evicting everything on a failed
    // query would help nobody.
    if (free < 0) return true;
    return static_cast<float>(free) - size > static_cast<float>(MinFreeDiskSpace);
}

bool Cache::Write(const std::string& fileName, const std::vector<uint8_t>& bytes, bool required) {
    if (!UrlUtilities::IsSafeFileName(fileName)) {
        Logger::LogError("Refused to cache a bundle under the name \"" + fileName + "\"", LoggerGroups::ASSET_BUNDLES);
        return false;
    }
    const float size = SizeInMegabytes(bytes.size());
    // Files whose deletion failed in this write are passed over, so the loop always ends.
    std::set<std::string> undeletable;
    // The order is searched from its start on each turn because RemoveFile() changes it. The
    // victim is copied out of the list, as a reference into it would not survive that change.
    // Files evicted before the loop gives up are not brought back.
    while (!Fits(size)) {
        std::string victim;
        for (const auto& name : assetBundlesStatistic_.OrderToRemove())
            if (!undeletable.count(name)) {
                victim = name;
                break;
            }
        if (victim.empty()) {
            NotEnoughDiskSpace.Raise();
            SaveStatistic();
            return false;
        }
        if (!RemoveFile(victim)) undeletable.insert(victim);
    }
    // The file is written before its entry is added, so a failed write never leaves a new entry
    // without a file.
    if (!engine::Files::CreateDirectories(cacheFolder_) || !engine::Files::WriteBytes(cacheFolder_ / fileName, bytes)) {
        SaveStatistic();
        return false;  // Files logged why; the old file and its entry stay as they were
    }
    assetBundlesStatistic_.AddFile(fileName, size, required);
    SaveStatistic();
    return true;
}

// A file that is already gone, or a name that is not a plain safe one, is logged but still loses
// its entry and counts as removed. Otherwise such an entry would go on taking up room in the
// total.
bool Cache::RemoveFile(const std::string& fileName) {
    const fs::path path = cacheFolder_ / fileName;
    std::error_code ec;
    if (UrlUtilities::IsSafeFileName(fileName) && fs::exists(path, ec)) {
        fs::remove(path, ec);
        if (ec) {
            engine::Log::Error(StringFormat::Format("Failed to remove file {0} {1}", fileName, ec.message()));
            return false;
        }
    } else {
        engine::Log::Error("File not exists " + path.string());
    }
    assetBundlesStatistic_.RemoveFile(fileName);
    SaveStatistic();
    return true;
}

// A file that can't be deleted keeps its entry at the front of the order, so a later eviction
// tries it first. The save at the end is needed even when nothing was deleted, since required
// flags may have changed.
void Cache::UpdateBundlesRequirement(const std::map<std::string, std::shared_ptr<AssetBundleData>>& allBundles) {
    for (const auto& name : assetBundlesStatistic_.UpdateBundlesRequirement(allBundles)) RemoveFile(name);
    SaveStatistic();
}

// Preloading is decided first, so a preload request gets its loader even for a bundle that ships
// in the package. Only the ordinary loader is given the CRC.
std::unique_ptr<ILoader> Cache::GetAssetBundleLoader(const std::string& url, uint32_t crc, bool preload, bool required) {
    if (preload) return std::make_unique<PreloadAssetBundleLoader>(this, url, required);
    std::string localUrl;
    if (TryGetLocalUrl(url, localUrl)) return std::make_unique<LocalAssetBundleLoader>(this, localUrl);
    return std::make_unique<AssetBundleLoader>(this, url, crc, required);
}

// Being static, it works out the paths itself and leaves the index held by a live Cache as it is.
// The quit follows a failed deletion too.
void Cache::Clean() {
    try {
        fs::remove_all(CacheFolderPath());
        fs::remove(StatisticPath());
    } catch (const std::exception& e) {
        Logger::LogError(std::string("Can't clean cache: ") + e.what(), LoggerGroups::UNGROUPED);
    }
    engine::Application::Quit();
}

void Cache::Awake() {
    cacheFolder_ = CacheFolderPath();
    statisticPath_ = StatisticPath();
}

void Cache::Start() { StartRoutine(CleanEngineCacheOnce()); }

// Clears the engine's own bundle cache, not this class's folder, once per installation's saved
// data. The flag is set only after the clearing, so a run that ends while still waiting tries
// again at the next start.
engine::Routine Cache::CleanEngineCacheOnce() {
    if (PersistenceManager::GetInt("WasCleanCache", 0) != 0) co_return;
    while (!engine::Caching::Ready()) co_await engine::NextFrame();
    engine::Caching::ClearCache();
    PersistenceManager::SetInt("WasCleanCache", 1);
    PersistenceManager::DeleteKey("AssetBundleStatistic");
    PersistenceManager::Save();
}
