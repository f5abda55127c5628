/*
 * Runs a subclass's LoadBundle on the cache behaviour and owns the request it may wait on. Load
 * starts the routine, and Dispose ends both routine and request.
 */
#include "framework/content/AssetBundleLoaderBase.h"

#include <algorithm>

#include "framework/content/Cache.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/net/HttpRequest.h"

AssetBundleLoaderBase::AssetBundleLoaderBase(Cache* cache, std::string url) : cache_(cache), url_(std::move(url)) {}

// The class is named because a virtual call in a destructor wouldn't reach a subclass's override
// anyway.
AssetBundleLoaderBase::~AssetBundleLoaderBase() { AssetBundleLoaderBase::Dispose(); }

float AssetBundleLoaderBase::Progress() const {
    // Stays 0 when the bundle comes from the cache, as no request is made then.
    if (!webRequest_) return 0;
    return std::clamp(webRequest_->DownloadProgress(), 0.0f, 1.0f);
}

engine::RoutineHandle AssetBundleLoaderBase::Load() {
    if (!cache_) {
        // Marked done at once, since no routine will run to do it.
        error_ = "The bundle cache is gone";
        isDone_ = true;
        return {};
    }
    routine_ = cache_->StartRoutine(LoadBundle());
    return routine_;
}

void AssetBundleLoaderBase::Dispose() {
    // The routine is stopped before the request is aborted, so it can't resume on the aborted
    // request. A second call finds both cleared and does nothing.
    if (routine_.IsRunning() && cache_) cache_->StopRoutine(routine_);
    routine_ = {};
    if (webRequest_ && !webRequest_->IsDone()) webRequest_->Abort();
    webRequest_.reset();
}

engine::Routine AssetBundleLoaderBase::SendRequest() {
    webRequest_ = engine::HttpRequest::Get(url_, kRequestTimeoutSeconds, engine::AssetBundle::kMaxFileBytes);
    co_await webRequest_;
    if (!webRequest_->Error().empty()) error_ = webRequest_->Error();
    else if (webRequest_->ResponseCode() != 200) error_ = "ResponseCode-" + std::to_string(webRequest_->ResponseCode());
}
