#pragma once
// One bundle known to the download manager; the registry and the manager share the instance.
#include <cstdint>
#include <optional>
#include <string>

class AssetBundleData {
public:
    AssetBundleData(std::string url, uint32_t crc, bool required)
        : Url(std::move(url)), Crc(crc), Required(required) {}

    // The key by which the whole game addresses the bundle.
    std::string Url;
    // Verified when the bundle is loaded; 0 means no check.
    uint32_t Crc = 0;
    // The cache never evicts a required bundle's file.
    bool Required = false;

    // From Url on first read and kept, so a later change of Url doesn't move the file. Empty for
    // a URL whose last segment can't be a file name (see UrlUtilities): a bad bundle.
    const std::string& FileName() const;

private:
    mutable std::optional<std::string> fileName_;
};
