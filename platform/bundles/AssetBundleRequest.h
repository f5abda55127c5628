#pragma once
// An asynchronous asset load from a bundle; the asset (possibly empty) is there once IsDone().
#include "platform/bundles/Asset.h"
#include "platform/engine/AsyncOperation.h"

namespace engine {

class AssetBundleRequest : public AsyncOperation {
public:
    const engine::Asset& GetAsset() const { return asset_; }
    void Finish(engine::Asset asset) {
        asset_ = std::move(asset);
        Complete();
    }

private:
    engine::Asset asset_;
};

}  // namespace engine
