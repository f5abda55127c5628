#pragma once
// An asynchronous bundle load; the bundle is there (or null, after an error line) once IsDone().
#include <memory>

#include "platform/engine/AsyncOperation.h"

namespace engine {

class AssetBundle;

class AssetBundleCreateRequest : public AsyncOperation {
public:
    std::shared_ptr<AssetBundle> GetAssetBundle() const { return bundle_; }
    void Finish(std::shared_ptr<AssetBundle> bundle) {
        bundle_ = std::move(bundle);
        Complete();
    }

private:
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace engine
