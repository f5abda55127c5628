/*
 * Obtains a bundle from the cache file or the network and leaves either a bundle or an error text
 * behind. The outcome is readable once isDone_ is set, which is the routine's last step.
 */
#include "framework/content/AssetBundleLoader.h"

#include "framework/StringFormat.h"
#include "framework/content/Cache.h"
#include "framework/content/UrlUtilities.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/net/HttpRequest.h"

AssetBundleLoader::AssetBundleLoader(Cache* cache, std::string url, uint32_t crc, bool required)
    : AssetBundleLoaderBase(cache, std::move(url)), crc_(crc), required_(required) {}

engine::Routine AssetBundleLoader::LoadBundle() {
    const std::string file = UrlUtilities::GetFileNameByUrl(url_);
    if (file.empty()) {
        error_ = "Bad bundle url " + url_;
    } else if (cache_->Exists(file)) {
        auto request = cache_->LoadFromFile(file, crc_);
        co_await request;
        assetBundle_ = request->GetAssetBundle();
        if (!assetBundle_) {
            error_ = StringFormat::Format("Failed to load bundle {0} from cache", file);
            cache_->RemoveFile(file);  // so that the next load downloads it again
        }
    } else {
        co_await SendRequest();
        // SendRequest reports failure through error_ alone, so an empty text means the body has
        // arrived.
        if (error_.empty()) {
            // The bundle is opened from the downloaded bytes before they are cached, so a body
            // that fails to load is never written to disk.
            auto request = engine::AssetBundle::LoadFromMemoryAsync(webRequest_->Bytes(), crc_);
            co_await request;
            assetBundle_ = request->GetAssetBundle();
            if (!assetBundle_) error_ = StringFormat::Format("Failed to load bundle {0} from memory", file);
            else cache_->Write(file, webRequest_->Bytes(), required_);  // stored or not, the bundle is loaded
        }
    }
    // Each path passes here, even a bad URL, so completion is never signalled in the frame that
    // found the result.
    co_await engine::NextFrame();
    isDone_ = true;
}
