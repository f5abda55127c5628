#pragma once
// What DownloadManager::AssetBundlePreloaded reports.
#include <string>

struct PreloadAssetBundleEventArgs {
    std::string AssetBundleUrl;
};
