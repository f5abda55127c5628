#pragma once
// The disk cache's index: the cached bundle files with their sizes, and the order in which the
// evictable ones go, least recently used first. Stored as one JSON object:
//   {"FilesDictionary": {"room_1.bundle": {"FileName": ..., "Required": ..., "SizeInMegabytes": ...}},
//    "OrderToRemove": ["room_1.bundle"]}
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class AssetBundleData;

class AssetBundlesStatistic {
public:
    class FileInformation {
    public:
        std::string FileName;
        bool Required = false;
        float SizeInMegabytes = 0;

        template <class V>
        void Members(V& v) {
            v("FileName", FileName);
            v("Required", Required);
            v("SizeInMegabytes", SizeInMegabytes);
        }
    };

    // Replaces any entry of that name; an evictable file becomes the most recently used.
    void AddFile(const std::string& fileName, float sizeInMegabytes, bool required);
    bool Exists(const std::string& fileName) const;
    // A missing file leaves the index empty; an unreadable one is logged and leaves it empty.
    void LoadFromFile(const std::filesystem::path& path);
    // Moves an evictable file to the end of the order (most recently used).
    void MarkFileAsUsed(const std::string& fileName);
    void RemoveFile(const std::string& fileName);
    bool Save(const std::filesystem::path& path) const;
    // The least recently used evictable file; false when there is none.
    bool TryGetFileToRemove(std::string& fileName) const;
    // Brings the required flags in line with the registry; returns the files of bundles that are
    // no longer registered (to be deleted), which it has put first in the order.
    std::vector<std::string> UpdateBundlesRequirement(const std::map<std::string, std::shared_ptr<AssetBundleData>>& allBundlesByName);

    float StatisticalSize() const { return statisticalSize_; }
    const nlohmann::ordered_map<std::string, FileInformation>& Files() const { return filesDictionary_; }
    const std::vector<std::string>& OrderToRemove() const { return orderToRemove_; }

private:
    void Forget(const std::string& fileName);  // every occurrence in the order
    void Recompute();

    // Kept in insertion order, as the registry update walks it.
    nlohmann::ordered_map<std::string, FileInformation> filesDictionary_;
    // Each name at most once, and only names of evictable entries.
    std::vector<std::string> orderToRemove_;
    float statisticalSize_ = 0;
};
