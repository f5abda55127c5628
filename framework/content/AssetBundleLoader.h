#pragma once
// Loads a bundle for use: from the disk cache when its file is there, otherwise over HTTP,
// checking the CRC while loading the body, and then storing the file in the cache.
#include <cstdint>

#include "framework/content/AssetBundleLoaderBase.h"

class AssetBundleLoader : public AssetBundleLoaderBase {
public:
    AssetBundleLoader(Cache* cache, std::string url, uint32_t crc, bool required);

protected:
    engine::Routine LoadBundle() override;

private:
    uint32_t crc_;
    bool required_;
};
