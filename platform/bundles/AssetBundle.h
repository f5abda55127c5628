#pragma once
// Asset bundle files: a zip archive holding "manifest.json" and the named assets it lists.
//
//   manifest.json: {"name": "room_1",
//                   "assets": [{"name": "Portal", "type": "texture", "path": "Portal.png"}, ...],
//                   "scenes": [{"name": "Room1", "path": "Room1.scene.json"}]}
//
// Asset types: "texture" (PNG), "json", "text", "bytes", "template" (an object template) and,
// listed apart, scenes. Scene and template descriptors are JSON naming a built-in builder and its
// parameters ({"builder": "Room", "parameters": {...}}, see ContentBuilders): a bundle carries
// data only, nothing in it is ever run.
//
// A loaded bundle stays loaded until Unload, whoever still holds it; its scenes can be loaded
// through SceneManager by name meanwhile. Two bundles of the same name are never loaded at once.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/bundles/Asset.h"
#include "platform/bundles/AssetBundleCreateRequest.h"
#include "platform/bundles/AssetBundleRequest.h"

namespace engine {

class ZipArchive;

class AssetBundle {
    struct Key {};

public:
    // Null, with an error line, for a missing or damaged file, a bad manifest, a CRC-32 of the
    // whole file that differs from a non-zero `crc`, or a bundle of that name already loaded.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path, uint32_t crc = 0);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, uint32_t crc = 0);
    // The same, ending in the next frame.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::filesystem::path path, uint32_t crc = 0);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<uint8_t> bytes, uint32_t crc = 0);

    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    // Limits on what a bundle file may make us hold in memory.
    static constexpr uint64_t kMaxFileBytes = 256ull << 20;
    static constexpr uint64_t kMaxEntryBytes = 64ull << 20;

    AssetBundle(Key, std::unique_ptr<ZipArchive> archive);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    bool Contains(const std::string& assetName) const;
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;  // the scenes' names
    bool IsStreamedSceneAssetBundle() const { return !scenes_.empty(); }

    // The named asset as the kind asked for; empty when there is none of that name, when it is
    // not of that kind, or (with an error line) when its data is damaged. Repeated loads give the
    // same object. An object template is registered under the asset's name (Templates) and its
    // prototype returned.
    engine::Asset LoadAsset(const std::string& name, AssetType type = AssetType::Object);
    template <class T>
    auto LoadAsset(const std::string& name) {
        return AssetTraits<T>::From(LoadAsset(name, AssetTraits<T>::type));
    }
    // The same, ending in the next frame.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& name, AssetType type = AssetType::Object);

    // Forgets the bundle and its scenes. With unloadAllLoadedObjects its object templates are
    // unregistered as well (copies already made live on); pictures and texts handed out stay
    // valid for whoever holds them.
    void Unload(bool unloadAllLoadedObjects);

private:
    struct Entry {
        std::string name;
        std::string type;
        std::string path;
    };
    struct SceneEntry {
        std::string name;
        std::string builder;
        Json parameters;
    };

    static std::shared_ptr<AssetBundle> Open(std::vector<uint8_t> bytes, uint32_t crc, const std::string& origin);
    bool ReadManifest(std::string& error);
    bool ReadEntry(const std::string& path, std::vector<uint8_t>& out, std::string& error) const;
    engine::Asset Make(const Entry& entry, AssetType type);
    engine::Asset MakeTemplate(const Entry& entry);
    void RegisterScenes();

    std::string name_;
    std::unique_ptr<ZipArchive> archive_;
    std::vector<Entry> assets_;
    std::map<std::string, size_t> byName_;
    std::vector<SceneEntry> scenes_;
    std::map<std::pair<std::string, AssetType>, engine::Asset> loadedObjects_;
    std::vector<std::string> templates_;  // registered from this bundle
    bool loaded_ = true;
};

}  // namespace engine
