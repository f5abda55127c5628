#pragma once
// What a room's prize pool asks of the bundle service: whether a bundle is loaded or on disk, to
// load one, an asset from a loaded one, and the two notifications of loads and preloads.
#include <string>

#include "framework/content/LoadAssetBundleEventArgs.h"
#include "framework/content/PreloadAssetBundleEventArgs.h"
#include "platform/bundles/Asset.h"
#include "platform/engine/Event.h"

class IPrizeBundleService {
public:
    virtual ~IPrizeBundleService() = default;
    virtual bool IsAssetBundleLoaded(const std::string& assetBundleUrl) const = 0;
    virtual bool IsFileCachedOrLocal(const std::string& url) const = 0;
    // Answers through AssetBundleLoaded, at once when the bundle is loaded already.
    virtual void LoadAssetBundle(const std::string& assetBundleUrl) = 0;
    virtual engine::Asset LoadAssetFromAssetBundle(const std::string& assetName, const std::string& assetBundleUrl,
                                                   engine::AssetType type) = 0;
    virtual engine::Event<const LoadAssetBundleEventArgs&>& AssetBundleLoaded() = 0;
    virtual engine::Event<const PreloadAssetBundleEventArgs&>& AssetBundlePreloaded() = 0;
};
