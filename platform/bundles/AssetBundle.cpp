/*
 * Opens a zip archive as a bundle, checks its manifest, and turns its entries into assets, scenes
 * and object templates on demand. Both loaders end in Open, which puts the bundle into a
 * process-wide registry only after every check has passed. That registry keeps loaded bundles
 * alive and records which bundle owns each scene and template name, so that Unload takes back only
 * what still belongs to its bundle. Scenes are registered at once, while assets are decoded at the
 * first LoadAsset and then cached.
 */
#include "platform/bundles/AssetBundle.h"

#include <algorithm>
#include <set>

#include "platform/bundles/ContentBuilders.h"
#include "platform/bundles/DeferredWork.h"
#include "platform/bundles/PngPicture.h"
#include "platform/core/Log.h"
#include "platform/data/Crc32.h"
#include "platform/data/ZipArchive.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/storage/Files.h"

namespace engine {

namespace {

// 1 << 20 is 1,048,576 bytes, a much tighter limit than the one for ordinary entries.
constexpr uint64_t kMaxManifestBytes = 1ull << 20;

// Shared by all bundles. Only `loaded` keeps a bundle alive; the raw pointers in the two maps are
// compared with `this` and never dereferenced.
struct Registry {
    std::vector<std::shared_ptr<AssetBundle>> loaded;
    std::map<std::string, const AssetBundle*> sceneOwners;  // bundle scene name -> its bundle
    // Templates that came from bundles -> the bundle that registered them (none once it is
    // unloaded and left them behind; another bundle may then take the name over).
    std::map<std::string, const AssetBundle*> bundleTemplates;
    bool resetSubscribed = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Called by every successful Open, but subscribes once, since the subscription lasts forever.
void SubscribeReset() {
    Registry& r = registry();
    if (r.resetSubscribed) return;
    r.resetSubscribed = true;
    // The engine drops its scenes and templates on a reset; the bundles go with them.
    Engine::Resetting.SubscribeForever([] {
        // The registry is emptied before the bundles are unloaded. Each Unload then finds no owner
        // entries, so it makes no calls to SceneManager or Templates, and it has nothing to erase
        // from the list being walked here.
        auto loaded = std::move(registry().loaded);
        registry().loaded.clear();
        registry().sceneOwners.clear();
        registry().bundleTemplates.clear();
        for (auto& b : loaded) b->Unload(false);  // the engine forgets the scenes and templates itself
    });
}

// Reads a descriptor {"builder": name, "parameters": {...}}.
bool ReadDescriptor(const std::vector<uint8_t>& bytes, std::string& builder, Json& parameters, std::string& error) {
    Json j;
    if (!ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), j, &error)) return false;
    if (!j.is_object() || !j.contains("builder") || !j["builder"].is_string() || j["builder"].get<std::string>().empty()) {
        error = "a descriptor must be an object naming its \"builder\"";
        return false;
    }
    builder = j["builder"].get<std::string>();
    // Parameters may be left out; the builder then gets an empty object, so builders can count on
    // an object either way.
    parameters = j.contains("parameters") ? j["parameters"] : Json::object();
    if (!parameters.is_object()) {
        error = "the \"parameters\" of a descriptor must be an object";
        return false;
    }
    return true;
}

}  // namespace

// Key is private to the class, so only its own code can construct a bundle, yet the constructor is
// public and std::make_shared can call it.
AssetBundle::AssetBundle(Key, std::unique_ptr<ZipArchive> archive) : archive_(std::move(archive)) {}

// Defined here because the header only forward-declares ZipArchive, and destroying the unique_ptr
// needs the complete type.
AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, uint32_t crc) {
    // A negative size means failure and has to be ruled out before the cast below, which would
    // turn it into a huge unsigned number and report the wrong error.
    int64_t size = Files::FileSize(path);
    if (size < 0) {
        Log::Error("AssetBundle: can't open " + path.string() + ": no such file");
        return nullptr;
    }
    if (static_cast<uint64_t>(size) > kMaxFileBytes) {
        Log::Error("AssetBundle: can't load " + path.string() + ": the file is too large");
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!Files::ReadBytes(path, bytes)) {
        Log::Error("AssetBundle: can't read " + path.string());
        return nullptr;
    }
    return Open(std::move(bytes), crc, path.string());
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, uint32_t crc) {
    if (bytes.size() > kMaxFileBytes) {
        Log::Error("AssetBundle: can't load a bundle from memory: it is too large");
        return nullptr;
    }
    return Open(std::move(bytes), crc, "memory");
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::filesystem::path path, uint32_t crc) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    DeferredWork::Post([request, path = std::move(path), crc] { request->Finish(LoadFromFile(path, crc)); });
    return request;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes, uint32_t crc) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    // The bytes sit behind a shared_ptr so that copying the std::function copies a pointer and not
    // the whole file, and so that the lambda, whose captures are const, can still move them out.
    // The work runs once, so emptying them is fine.
    auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    DeferredWork::Post([request, shared, crc] { request->Finish(LoadFromMemory(std::move(*shared), crc)); });
    return request;
}

// The common end of all loads. Until the push into the registry nothing outside knows the bundle,
// so a failure at any earlier step just drops it with no cleanup.
std::shared_ptr<AssetBundle> AssetBundle::Open(std::vector<uint8_t> bytes, uint32_t crc, const std::string& origin) {
    auto fail = [&](const std::string& why) {
        Log::Error("AssetBundle: can't load " + origin + ": " + why);
        return nullptr;
    };
    // Zero means that no check is wanted. This must come before OpenMemory, which takes the bytes
    // away.
    if (crc != 0) {
        uint32_t actual = Crc32::Compute(bytes.data(), bytes.size());
        if (actual != crc)
            return fail("CRC mismatch (expected " + std::to_string(crc) + ", the file has " + std::to_string(actual) + ")");
    }
    std::string error;
    auto archive = ZipArchive::OpenMemory(std::move(bytes), &error);
    if (!archive) return fail("not a bundle file (" + error + ")");
    auto bundle = std::make_shared<AssetBundle>(Key{}, std::move(archive));
    if (!bundle->ReadManifest(error)) return fail(error);
    // The name comes from the manifest, so a clash can only be found after ReadManifest. Scenes
    // are registered later still, so a refused bundle never touches those of the loaded one.
    for (auto& other : registry().loaded)
        if (other->name_ == bundle->name_)
            return fail("another bundle named \"" + bundle->name_ + "\" is already loaded; unload it first");
    SubscribeReset();
    registry().loaded.push_back(bundle);
    bundle->RegisterScenes();
    return bundle;
}

// Reads one entry of at most kMaxEntryBytes and words the error for the caller to log. The archive
// is gone after Unload, hence the first check.
bool AssetBundle::ReadEntry(const std::string& path, std::vector<uint8_t>& out, std::string& error) const {
    if (!archive_) {
        error = "the bundle is unloaded";
        return false;
    }
    std::string why;
    if (!archive_->ReadEntry(path, kMaxEntryBytes, out, &why)) {
        error = "can't read \"" + path + "\" (" + why + ")";
        return false;
    }
    return true;
}

// Fills name_, assets_, byName_ and scenes_ as it goes, so after a failure they may be half
// filled; Open then discards the bundle. One bad item rejects the whole bundle.
bool AssetBundle::ReadManifest(std::string& error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (archive_->FindEntry("manifest.json") < 0) {
        error = "no manifest.json";
        return false;
    }
    if (!archive_->ReadEntry("manifest.json", kMaxManifestBytes, bytes, &why)) {
        error = "can't read manifest.json (" + why + ")";
        return false;
    }
    Json m;
    if (!ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), m, &why)) {
        error = "manifest.json is not JSON (" + why + ")";
        return false;
    }
    auto bad = [&](const std::string& what) {
        error = "bad manifest: " + what;
        return false;
    };
    if (!m.is_object()) return bad("not an object");
    name_ = JsonValue(m, "name", "");
    if (name_.empty()) return bad("no \"name\"");
    static const std::set<std::string> kTypes = {"texture", "json", "text", "bytes", "template"};
    // A missing list counts as an empty one, so a bundle may have only assets, only scenes or
    // neither.
    const Json assets = m.contains("assets") ? m["assets"] : Json::array();
    const Json scenes = m.contains("scenes") ? m["scenes"] : Json::array();
    if (!assets.is_array() || !scenes.is_array()) return bad("\"assets\" and \"scenes\" must be arrays");
    for (const auto& a : assets) {
        Entry e{JsonValue(a, "name", ""), JsonValue(a, "type", ""), JsonValue(a, "path", "")};
        if (e.name.empty()) return bad("an asset without a name");
        if (!kTypes.count(e.type)) return bad("asset \"" + e.name + "\" has an unknown type \"" + e.type + "\"");
        // Only the presence of the file is checked here. Its content is read at LoadAsset, so a
        // damaged asset fails alone and not with the whole bundle.
        if (archive_->FindEntry(e.path) < 0) return bad("asset \"" + e.name + "\" names a missing file \"" + e.path + "\"");
        // The size before the push is the index the entry is about to get: the first asset maps to
        // 0, the second to 1. Swapping the two steps would shift every index by one.
        if (!byName_.emplace(e.name, assets_.size()).second) return bad("asset \"" + e.name + "\" is listed twice");
        assets_.push_back(std::move(e));
    }
    std::set<std::string> sceneNames;
    for (const auto& s : scenes) {
        SceneEntry scene{JsonValue(s, "name", ""), {}, {}};
        if (scene.name.empty()) return bad("a scene without a name");
        if (!sceneNames.insert(scene.name).second) return bad("scene \"" + scene.name + "\" is listed twice");
        std::string path = JsonValue(s, "path", "");
        std::vector<uint8_t> descriptor;
        if (archive_->FindEntry(path) < 0) return bad("scene \"" + scene.name + "\" names a missing file \"" + path + "\"");
        // Unlike assets, scene descriptors are read now, because RegisterScenes needs the builder
        // and its parameters right after this.
        if (!ReadEntry(path, descriptor, why)) return bad("scene \"" + scene.name + "\": " + why);
        if (!ReadDescriptor(descriptor, scene.builder, scene.parameters, why))
            return bad("scene \"" + scene.name + "\": " + why);
        scenes_.push_back(std::move(scene));
    }
    return true;
}

void AssetBundle::RegisterScenes() {
    for (const auto& scene : scenes_) {
        // The lambda holds its own copies of the builder name and parameters, so building the
        // scene needs neither the bundle nor its archive.
        auto build = [builder = scene.builder, parameters = scene.parameters] { ContentBuilders::BuildScene(builder, parameters); };
        if (!SceneManager::RegisterBundleScene(scene.name, build)) {
            Log::Error("AssetBundle " + name_ + ": scene \"" + scene.name + "\" is a scene of the game itself; the bundle's is ignored");
            // A refused scene gets no owner entry, so Unload will not unregister the game's scene.
            // It stays in scenes_ and is still listed by GetAllScenePaths.
            continue;
        }
        registry().sceneOwners[scene.name] = this;
    }
}

// The name tables survive Unload, so loaded_ is what makes an unloaded bundle look empty here and
// in the two lists below.
bool AssetBundle::Contains(const std::string& assetName) const { return loaded_ && byName_.count(assetName) > 0; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    if (!loaded_) return out;
    for (auto& e : assets_) out.push_back(e.name);
    return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    if (!loaded_) return out;
    for (auto& s : scenes_) out.push_back(s.name);
    return out;
}

// Looks the name up, settles the type, then tries the cache before calling Make. An unknown name
// gives an empty asset without an error line.
engine::Asset AssetBundle::LoadAsset(const std::string& name, AssetType type) {
    if (!loaded_) {
        Log::Error("AssetBundle " + name_ + ": can't load \"" + name + "\": the bundle is unloaded");
        return {};
    }
    auto it = byName_.find(name);
    if (it == byName_.end()) return {};
    const Entry& entry = assets_[it->second];
    // Object means the entry's natural kind. It is resolved before the cache key is made, so
    // asking for a "texture" entry as Object or as Texture finds the same cached object. Both
    // "text" and "bytes" become TextAsset.
    if (type == AssetType::Object) {
        type = entry.type == "texture"    ? AssetType::Texture
               : entry.type == "json"     ? AssetType::Json
               : entry.type == "template" ? AssetType::GameObject
                                          : AssetType::TextAsset;
    }
    // The type is part of the key because one entry can be loaded as several kinds: a "json" entry
    // asked for as Json and as TextAsset gives two separate objects.
    auto key = std::make_pair(name, type);
    if (auto cached = loadedObjects_.find(key); cached != loadedObjects_.end() && cached->second) return cached->second;
    engine::Asset asset = Make(entry, type);
    // Failures are not cached, so the next call tries again and logs again.
    if (asset) loadedObjects_[key] = asset;
    return asset;
}

engine::Asset AssetBundle::Make(const Entry& entry, AssetType type) {
    const bool pictures = entry.type == "texture";
    // TextAsset is open to every entry and gives its raw bytes, even those of a picture. Json is
    // also allowed for "text" and "template" entries, where the parser decides.
    if ((type == AssetType::Texture && !pictures) || (type == AssetType::Json && (pictures || entry.type == "bytes")) ||
        (type == AssetType::GameObject && entry.type != "template"))
        return {};  // not of the kind asked for
    if (type == AssetType::GameObject) return MakeTemplate(entry);
    std::vector<uint8_t> bytes;
    std::string error;
    auto fail = [&](const std::string& why) {
        Log::Error("AssetBundle " + name_ + ": asset \"" + entry.name + "\": " + why);
        return engine::Asset();
    };
    if (!ReadEntry(entry.path, bytes, error)) return fail(error);
    switch (type) {
        case AssetType::TextAsset:
            return engine::Asset(std::make_shared<TextAsset>(entry.name, std::move(bytes)));
        case AssetType::Texture: {
            auto texture = PngPicture::Decode(entry.name, bytes, &error);
            return texture ? engine::Asset(std::move(texture)) : fail(error);
        }
        case AssetType::Json: {
            auto json = std::make_shared<Json>();
            if (!ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), *json, &error))
                return fail("not JSON (" + error + ")");
            return engine::Asset(std::shared_ptr<const Json>(std::move(json)));
        }
        default:
            return {};
    }
}

// Registers a template that runs the descriptor's builder, and returns its prototype. All checks
// come before Register, so a failure leaves Templates and the registry unchanged.
engine::Asset AssetBundle::MakeTemplate(const Entry& entry) {
    auto fail = [&](const std::string& why) {
        Log::Error("AssetBundle " + name_ + ": template \"" + entry.name + "\": " + why);
        return engine::Asset();
    };
    std::vector<uint8_t> bytes;
    std::string builder, error;
    Json parameters;
    if (!ReadEntry(entry.path, bytes, error)) return fail(error);
    if (!ReadDescriptor(bytes, builder, parameters, error)) return fail(error);
    // Checked here so that a wrong name fails the load, not each later build of the template.
    if (!ContentBuilders::HasObject(builder)) return fail("no object builder \"" + builder + "\" in this build");
    Registry& r = registry();
    // A name in bundleTemplates came from a bundle and may be replaced, even when its owner is
    // null after an Unload(false). An existing name that is not there belongs to the game and is
    // kept.
    if (Templates::Exists(entry.name) && !r.bundleTemplates.count(entry.name))
        return fail("a template of the game itself has that name");
    Templates::Register(entry.name, [builder, parameters](GameObject& root) {
        ContentBuilders::BuildObject(builder, root, parameters);
    });
    // Replaces any earlier owner, so that bundle's Unload will skip this name.
    r.bundleTemplates[entry.name] = this;
    templates_.push_back(entry.name);
    return engine::Asset(Templates::Prototype(entry.name));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& name, AssetType type) {
    auto request = std::make_shared<AssetBundleRequest>();
    // The posted work holds only a weak reference, so a waiting request does not keep an unloaded
    // bundle alive. If the bundle is not registered now, or is gone by the next frame, the request
    // finishes with an empty asset.
    std::weak_ptr<AssetBundle> weak;
    for (auto& b : registry().loaded)
        if (b.get() == this) weak = b;
    DeferredWork::Post([request, weak, name, type] {
        auto bundle = weak.lock();
        request->Finish(bundle ? bundle->LoadAsset(name, type) : engine::Asset());
    });
    return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // A second call does nothing, so unloading twice is harmless.
    if (!loaded_) return;
    loaded_ = false;
    Registry& r = registry();
    for (const auto& scene : scenes_) {
        auto owner = r.sceneOwners.find(scene.name);
        // Skips scenes that were refused at registration or are now owned by another bundle.
        if (owner == r.sceneOwners.end() || owner->second != this) continue;
        SceneManager::UnregisterBundleScene(scene.name);
        r.sceneOwners.erase(owner);
    }
    for (const auto& name : templates_) {
        auto owner = r.bundleTemplates.find(name);
        if (owner == r.bundleTemplates.end() || owner->second != this) continue;
        if (unloadAllLoadedObjects) {
            Templates::Unregister(name);
            r.bundleTemplates.erase(owner);
        } else {
            // The template stays registered, and the null owner marks its name as free for another
            // bundle while no longer pointing at this one.
            owner->second = nullptr;
        }
    }
    templates_.clear();
    loadedObjects_.clear();
    archive_.reset();
    // Last: this may drop the registry's reference to us.
    auto& loaded = r.loaded;
    for (auto it = loaded.begin(); it != loaded.end(); ++it)
        if (it->get() == this) {
            auto keep = std::move(*it);
            loaded.erase(it);
            return;  // `keep` releases us here, after we are done
        }
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return registry().loaded; }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // Walks a copy, because each Unload erases its bundle from the registry's list.
    auto loaded = registry().loaded;
    for (auto& b : loaded) b->Unload(unloadAllObjects);
}

}  // namespace engine
