#pragma once
// Brings a bundle file into the disk cache without loading it (its CRC is checked when the cached
// file is first loaded). A file the cache has no room for is a failure.
#include "framework/content/AssetBundleLoaderBase.h"

class PreloadAssetBundleLoader : public AssetBundleLoaderBase {
public:
    PreloadAssetBundleLoader(Cache* cache, std::string url, bool required);

    // The file came but the cache refused it for lack of room.
    bool RefusedByCache() const { return refusedByCache_; }

protected:
    engine::Routine LoadBundle() override;

private:
    bool required_;
    bool refusedByCache_ = false;
};
