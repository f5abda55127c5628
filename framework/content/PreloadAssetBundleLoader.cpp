/*
 * Fetches one bundle file and writes its bytes to the disk cache, reporting done a frame after the
 * file was found there already, stored, refused or failed to arrive.
 */
#include "framework/content/PreloadAssetBundleLoader.h"

#include "framework/StringFormat.h"
#include "framework/content/Cache.h"
#include "framework/content/UrlUtilities.h"
#include "platform/net/HttpRequest.h"

PreloadAssetBundleLoader::PreloadAssetBundleLoader(Cache* cache, std::string url, bool required)
    : AssetBundleLoaderBase(cache, std::move(url)), required_(required) {}

engine::Routine PreloadAssetBundleLoader::LoadBundle() {
    const std::string file = UrlUtilities::GetFileNameByUrl(url_);
    if (file.empty()) {
        error_ = "Bad bundle url " + url_;
    } else if (!cache_->Exists(file)) {
        co_await SendRequest();
        // The write is tried only after a request without error, and a refusal gets its own flag
        // so that it can be told from a network failure.
        if (error_.empty() && !cache_->Write(file, webRequest_->Bytes(), required_)) {
            refusedByCache_ = true;
            error_ = StringFormat::Format("The cache has no room for {0}", file);
        }
    }
    co_await engine::NextFrame();
    isDone_ = true;
}
