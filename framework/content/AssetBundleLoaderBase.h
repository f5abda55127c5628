#pragma once
// What the download and the preload loader share: the routine on the cache behaviour, the HTTP
// request and its response-code rule.
#include <memory>
#include <string>

#include "framework/content/ILoader.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Cache;
namespace engine {
class HttpRequest;
}

class AssetBundleLoaderBase : public ILoader {
public:
    AssetBundleLoaderBase(Cache* cache, std::string url);
    ~AssetBundleLoaderBase() override;

    std::shared_ptr<engine::AssetBundle> AssetBundle() const override { return assetBundle_; }
    std::string Error() const override { return error_; }
    std::string Url() const override { return url_; }
    bool IsDone() const override { return isDone_; }
    float Progress() const override;
    std::shared_ptr<engine::Texture> Texture() const override { return nullptr; }
    engine::RoutineHandle Load() override;
    void Dispose() override;

    // A transfer that hangs is cut after this long, so one stalled download can't hold the
    // preload and every load behind it forever.
    static constexpr double kRequestTimeoutSeconds = 300;

protected:
    virtual engine::Routine LoadBundle() = 0;
    // One GET of the URL; on failure sets the error (the request's error, or "ResponseCode-" and
    // the code for any answer but 200). The body is then webRequest_->Bytes().
    engine::Routine SendRequest();

    engine::Ref<Cache> cache_;
    std::shared_ptr<engine::HttpRequest> webRequest_;
    engine::RoutineHandle routine_;
    std::shared_ptr<engine::AssetBundle> assetBundle_;
    std::string error_;
    bool isDone_ = false;
    std::string url_;
};
