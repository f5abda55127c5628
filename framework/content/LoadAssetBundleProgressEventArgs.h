#pragma once
// A load's progress; no event raises it.
#include "framework/content/LoadAssetBundleEventArgs.h"

struct LoadAssetBundleProgressEventArgs : LoadAssetBundleEventArgs {
    LoadAssetBundleProgressEventArgs(float progress, std::string assetBundleUrl)
        : LoadAssetBundleEventArgs(std::move(assetBundleUrl), ""), Progress(progress) {}

    float Progress = 0;
};
