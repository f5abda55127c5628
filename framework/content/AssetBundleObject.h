#pragma once
// A reference, written in configuration, to one asset inside a bundle ({"AssetBundleUrl", "Crc",
// "Name"}). The URL may be empty when the asset needs no bundle.
#include <cstdint>
#include <string>

class AssetBundleObject {
public:
    AssetBundleObject() = default;
    AssetBundleObject(std::string url, uint32_t crc, std::string name)
        : AssetBundleUrl(std::move(url)), Crc(crc), Name(std::move(name)) {}
    virtual ~AssetBundleObject() = default;

    std::string AssetBundleUrl;
    uint32_t Crc = 0;
    // The asset's name inside the bundle; for a scene, the scene's name.
    std::string Name;

    // Same bundle URL (ordinal); name and CRC play no part. False for no object.
    virtual bool Equals(const AssetBundleObject* other) const {
        return other != nullptr && other->AssetBundleUrl == AssetBundleUrl;
    }

    template <class V>
    void Members(V& v) {
        v("AssetBundleUrl", AssetBundleUrl);
        v("Crc", Crc);
        v("Name", Name);
    }
};
