#pragma once
// What DownloadManager::AssetBundleLoaded reports: the bundle and the error (empty on success).
#include <string>

struct LoadAssetBundleEventArgs {
    LoadAssetBundleEventArgs() = default;
    LoadAssetBundleEventArgs(std::string url, std::string error) : AssetBundleUrl(std::move(url)), Error(std::move(error)) {}
    virtual ~LoadAssetBundleEventArgs() = default;

    std::string AssetBundleUrl;
    std::string Error;
};
