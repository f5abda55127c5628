#pragma once
// The disk cache of downloaded bundle files: a folder under the data folder with an index of the
// cached files, kept under a maximum total size and above a minimum of free disk space by
// evicting the least recently used files of bundles that are not required. It also knows which
// bundle files ship inside the package, and it hosts the loaders' routines.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/content/AssetBundlesStatistic.h"
#include "platform/bundles/AssetBundleCreateRequest.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class AssetBundleData;
class ILoader;

class Cache : public engine::Behaviour {
public:
    // A file could not be stored even with every evictable file gone.
    engine::Event<> NotEnoughDiskSpace;
    int MaxCacheSize = 0;      // megabytes, the most the index may total
    int MinFreeDiskSpace = 0;  // megabytes that must stay free on the device after a write

    void Initialize(const std::vector<std::string>& localBundles, int maxSize, int minFreeSize);
    float OccupiedSize() const { return assetBundlesStatistic_.StatisticalSize(); }

    // The index holds the file (the disk is not consulted).
    bool Exists(const std::string& fileName) const { return assetBundlesStatistic_.Exists(fileName); }
    bool IsFileCachedOrLocal(const std::string& url) const;
    // The path of a bundle that ships in the package, when the URL's file name is one.
    bool TryGetLocalUrl(const std::string& url, std::string& localUrl) const;

    // Marks the file as used and starts the engine's load of it with the CRC.
    std::shared_ptr<engine::AssetBundleCreateRequest> LoadFromFile(const std::string& fileName, uint32_t crc);
    // Stores a file, evicting as needed; false when it was not stored (no room, a bad name, a
    // failed write).
    bool Write(const std::string& fileName, const std::vector<uint8_t>& bytes, bool required);
    // Deletes a file and its entry; false (the entry kept) when the file can't be deleted.
    bool RemoveFile(const std::string& fileName);
    // Required flags from the registry (file name -> bundle); files of bundles no longer listed
    // are deleted.
    void UpdateBundlesRequirement(const std::map<std::string, std::shared_ptr<AssetBundleData>>& allBundles);

    std::unique_ptr<ILoader> GetAssetBundleLoader(const std::string& url, uint32_t crc, bool preload, bool required);

    // Deletes the cache folder and the index, then quits. Nothing in the game calls it.
    static void Clean();

    const AssetBundlesStatistic& Statistic() const { return assetBundlesStatistic_; }
    const std::filesystem::path& CacheFolder() const { return cacheFolder_; }
    // Whole megabytes free on the device; tests give their own. A negative answer means unknown.
    void SetFreeSpaceSource(std::function<int64_t()> source) { freeSpace_ = std::move(source); }

    // The size rule: n bytes count (n / 1024, whole) / 1024 megabytes.
    static float SizeInMegabytes(size_t bytes) { return static_cast<float>(bytes / 1024) * (1.0f / 1024.0f); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine CleanEngineCacheOnce();
    bool Fits(float sizeInMegabytes) const;
    void SaveStatistic();

    AssetBundlesStatistic assetBundlesStatistic_;
    std::filesystem::path cacheFolder_;
    std::set<std::string> localAssetBundles_;
    std::filesystem::path statisticPath_;
    std::function<int64_t()> freeSpace_;
};
