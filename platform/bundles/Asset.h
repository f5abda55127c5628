#pragma once
// One object loaded from an asset bundle, whatever its kind: raw text or bytes, a picture, a JSON
// tree, or an object template (a dormant prototype that Instantiate copies).
#include <memory>
#include <string>
#include <variant>

#include "platform/bundles/TextAsset.h"
#include "platform/data/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Texture.h"

namespace engine {

// The kind a caller asks for. `Object` takes the asset as what it is.
enum class AssetType { Object, TextAsset, Texture, Json, GameObject };

class Asset {
public:
    Asset() = default;
    explicit Asset(std::shared_ptr<TextAsset> text) : value_(std::move(text)) {}
    explicit Asset(std::shared_ptr<Texture> texture) : value_(std::move(texture)) {}
    explicit Asset(std::shared_ptr<const Json> json) : value_(std::move(json)) {}
    explicit Asset(GameObject* prototype) : value_(Ref<GameObject>(prototype)) {}

    // Empty when nothing was loaded (or the template's prototype has been destroyed since).
    explicit operator bool() const { return Type() != AssetType::Object; }
    AssetType Type() const {
        switch (value_.index()) {
            case 1: return std::get<1>(value_) ? AssetType::TextAsset : AssetType::Object;
            case 2: return std::get<2>(value_) ? AssetType::Texture : AssetType::Object;
            case 3: return std::get<3>(value_) ? AssetType::Json : AssetType::Object;
            case 4: return std::get<4>(value_) ? AssetType::GameObject : AssetType::Object;
            default: return AssetType::Object;
        }
    }
    std::shared_ptr<TextAsset> AsTextAsset() const { return Get<std::shared_ptr<TextAsset>>(); }
    std::shared_ptr<Texture> AsTexture() const { return Get<std::shared_ptr<Texture>>(); }
    std::shared_ptr<const Json> AsJson() const { return Get<std::shared_ptr<const Json>>(); }
    GameObject* AsGameObject() const { return Get<Ref<GameObject>>().Get(); }

private:
    template <class T>
    T Get() const {
        auto* p = std::get_if<T>(&value_);
        return p ? *p : T{};
    }
    std::variant<std::monostate, std::shared_ptr<TextAsset>, std::shared_ptr<Texture>, std::shared_ptr<const Json>,
                 Ref<GameObject>>
        value_;
};

// Maps a C++ type to the kind asked for and the result handed back by AssetBundle::LoadAsset<T>.
template <class T> struct AssetTraits;
template <> struct AssetTraits<TextAsset> {
    static constexpr AssetType type = AssetType::TextAsset;
    static std::shared_ptr<TextAsset> From(const Asset& a) { return a.AsTextAsset(); }
};
template <> struct AssetTraits<Texture> {
    static constexpr AssetType type = AssetType::Texture;
    static std::shared_ptr<Texture> From(const Asset& a) { return a.AsTexture(); }
};
template <> struct AssetTraits<Json> {
    static constexpr AssetType type = AssetType::Json;
    static std::shared_ptr<const Json> From(const Asset& a) { return a.AsJson(); }
};
template <> struct AssetTraits<GameObject> {
    static constexpr AssetType type = AssetType::GameObject;
    static GameObject* From(const Asset& a) { return a.AsGameObject(); }
};

}  // namespace engine
