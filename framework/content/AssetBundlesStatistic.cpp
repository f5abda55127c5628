/*
 * Keeps the index of cached bundle files: their sizes, whether they are required, and the order in
 * which the others may be evicted. The order list runs from the first to go at the front to the
 * most recently used at the back, and required files stay out of it. Changes to an entry therefore
 * update the dictionary and the list together. The index works on names and sizes alone; deleting
 * the bundle files is left to the caller. Save and LoadFromFile carry it across runs, and loading
 * repairs a list that no longer matches the entries.
 */
#include "framework/content/AssetBundlesStatistic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/persistence/JSONDataSerializer.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/content/AssetBundleData.h"
#include "framework/content/UrlUtilities.h"
#include "platform/storage/Files.h"

void AssetBundlesStatistic::Forget(const std::string& fileName) {
    orderToRemove_.erase(std::remove(orderToRemove_.begin(), orderToRemove_.end(), fileName), orderToRemove_.end());
}

// A full sum, so replacing an entry can't count its old size twice, and rounding left by the
// subtractions in RemoveFile disappears.
void AssetBundlesStatistic::Recompute() {
    statisticalSize_ = 0;
    for (auto& [name, info] : filesDictionary_) statisticalSize_ += info.SizeInMegabytes;
}

void AssetBundlesStatistic::AddFile(const std::string& fileName, float sizeInMegabytes, bool required) {
    filesDictionary_[fileName] = FileInformation{fileName, required, sizeInMegabytes};
    // Forgetting the name first keeps it in the list at most once, and takes it out when a file is
    // added again as required.
    Forget(fileName);
    if (!required) orderToRemove_.push_back(fileName);
    Recompute();
}

bool AssetBundlesStatistic::Exists(const std::string& fileName) const {
    // An empty name is what a bad URL yields, so it never counts as cached.
    return !fileName.empty() && filesDictionary_.find(fileName) != filesDictionary_.end();
}

void AssetBundlesStatistic::MarkFileAsUsed(const std::string& fileName) {
    auto it = std::find(orderToRemove_.begin(), orderToRemove_.end(), fileName);
    // A required file isn't in the list and stays out; the last one is already in place. Otherwise
    // the name moves to the back: with a, b, c, using a gives b, c, a.
    if (it == orderToRemove_.end() || it + 1 == orderToRemove_.end()) return;
    orderToRemove_.erase(it);
    orderToRemove_.push_back(fileName);
}

// An unknown name leaves the size alone, so removing a file twice is harmless.
void AssetBundlesStatistic::RemoveFile(const std::string& fileName) {
    auto it = filesDictionary_.find(fileName);
    if (it != filesDictionary_.end()) {
        statisticalSize_ -= it->second.SizeInMegabytes;
        filesDictionary_.erase(it);
    }
    Forget(fileName);
}

// Only names the candidate. Until the caller removes it with RemoveFile, the same name is returned
// again.
bool AssetBundlesStatistic::TryGetFileToRemove(std::string& fileName) const {
    if (orderToRemove_.empty()) {
        fileName.clear();
        return false;
    }
    fileName = orderToRemove_.front();
    return true;
}

// Brings the index in line with the current set of bundles and returns the names that are no
// longer in it. Those entries stay in the index, so they are returned again on the next call
// unless the caller removes them.
std::vector<std::string> AssetBundlesStatistic::UpdateBundlesRequirement(
    const std::map<std::string, std::shared_ptr<AssetBundleData>>& allBundlesByName) {
    std::vector<std::string> gone;
    for (auto& [name, info] : filesDictionary_) {
        auto bundle = allBundlesByName.find(name);
        if (bundle == allBundlesByName.end() || !bundle->second) {
            Forget(name);
            // Bundles nobody lists any more go to the front, to be evicted before those still in
            // use. Each one goes ahead of the previous: with x in the list, a and then c gone
            // gives c, a, x.
            orderToRemove_.insert(orderToRemove_.begin(), name);
            info.Required = false;
            gone.push_back(name);
        } else if (bundle->second->Required != info.Required) {
            Forget(name);
            // A bundle that stops being required joins at the back, as if just used; one that
            // becomes required has already been taken out by Forget.
            if (!bundle->second->Required) orderToRemove_.push_back(name);
            info.Required = bundle->second->Required;
        }
    }
    return gone;
}

// The total size isn't written, because loading adds it up again from the entries.
bool AssetBundlesStatistic::Save(const std::filesystem::path& path) const {
    JSONDataSerializer serializer;
    engine::Json files = engine::Json::object();
    for (auto& [name, info] : filesDictionary_) files[name] = JsonRecords::ToJson(info, serializer.Settings());
    engine::Json root = {{"FilesDictionary", files}, {"OrderToRemove", orderToRemove_}};
    return engine::Files::WriteText(path, JSONDataSerializer::Dump(root, Formatting::None));
}

void AssetBundlesStatistic::LoadFromFile(const std::filesystem::path& path) {
    // Cleared before the file is looked for, so a missing or unreadable index means an empty one
    // and not the previous contents.
    filesDictionary_.clear();
    orderToRemove_.clear();
    statisticalSize_ = 0;
    std::string text;
    if (!engine::Files::Exists(path) || !engine::Files::ReadText(path, text)) return;
    try {
        JSONDataSerializer serializer;
        engine::Json root = JSONDataSerializer::Parse(text);
        if (!root.is_object()) throw std::runtime_error("the index is not an object");
        // Filled aside and moved in after the order list has been read too, as a bad list throws.
        decltype(filesDictionary_) files;
        if (auto it = root.find("FilesDictionary"); it != root.end() && !it->is_null()) {
            if (!it->is_object()) throw std::runtime_error("FilesDictionary is not an object");
            // A damaged entry is dropped alone, so the other cached files stay known.
            for (auto& [name, value] : it->items()) {
                try {
                    auto info = JsonRecords::FromJson<FileInformation>(value, serializer.Settings());
                    // The names are used as paths in the cache folder: a damaged index must not
                    // reach outside it.
                    if (!UrlUtilities::IsSafeFileName(name)) throw std::runtime_error("bad file name \"" + name + "\"");
                    // A NaN, infinite or negative size would spoil the total for all the other
                    // files.
                    if (!std::isfinite(info.SizeInMegabytes) || info.SizeInMegabytes < 0) throw std::runtime_error("bad size of " + name);
                    // The key decides: a different name stored inside the entry is overwritten.
                    info.FileName = name;
                    files[name] = info;
                } catch (const std::exception& e) {
                    Logger::LogErrorFormat("Dropped an entry of the ab statistic:{0} {1}", LoggerGroups::ASSET_BUNDLES,
                                           std::string(e.what()), path.string());
                }
            }
        }
        std::vector<std::string> order;
        if (auto it = root.find("OrderToRemove"); it != root.end() && !it->is_null())
            order = JsonRecords::FromJson<std::vector<std::string>>(*it, serializer.Settings());
        filesDictionary_ = std::move(files);
        // Only evictable entries, each once, in the stored order.
        for (const auto& name : order) {
            auto entry = filesDictionary_.find(name);
            if (entry != filesDictionary_.end() && !entry->second.Required &&
                std::find(orderToRemove_.begin(), orderToRemove_.end(), name) == orderToRemove_.end())
                orderToRemove_.push_back(name);
        }
        // Evictable files the stored order misses are added at the back; left out, they could
        // never be offered for removal. With a and b evictable, c required and a stored order of
        // c, b, b, x, the loop above keeps b and this one adds a, giving b, a.
        for (auto& [name, info] : filesDictionary_)
            if (!info.Required && std::find(orderToRemove_.begin(), orderToRemove_.end(), name) == orderToRemove_.end())
                orderToRemove_.push_back(name);
        Recompute();
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("Failed to read ab statistic:{0} {1}", LoggerGroups::ASSET_BUNDLES, std::string(e.what()), path.string());
        // A failure at any point gives an empty index, never a half-filled one.
        filesDictionary_.clear();
        orderToRemove_.clear();
        statisticalSize_ = 0;
    }
}
