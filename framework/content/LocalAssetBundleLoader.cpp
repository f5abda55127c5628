/*
 * Runs one read of a packaged bundle as a routine on the context behaviour. Load starts it,
 * LoadBundle waits for the URL reader and takes over its error and bundle, and Dispose stops the
 * routine and lets the reader go.
 */
#include "framework/content/LocalAssetBundleLoader.h"

#include "platform/bundles/UrlReader.h"

LocalAssetBundleLoader::LocalAssetBundleLoader(engine::Behaviour* contextBehaviour, std::string localUrl)
    : contextBehaviour_(contextBehaviour), url_(std::move(localUrl)) {}

// The qualified name calls this class's own Dispose, as virtual dispatch in a destructor can't
// reach a further override.
LocalAssetBundleLoader::~LocalAssetBundleLoader() { LocalAssetBundleLoader::Dispose(); }

float LocalAssetBundleLoader::Progress() const { return reader_ ? reader_->Progress() : 0.0f; }

std::shared_ptr<engine::Texture> LocalAssetBundleLoader::Texture() const { return reader_ ? reader_->GetTexture() : nullptr; }

engine::RoutineHandle LocalAssetBundleLoader::Load() {
    // Without a behaviour the load ends at once: the handle is empty, and IsDone and Error carry
    // the outcome.
    if (!contextBehaviour_) {
        error_ = "The bundle cache is gone";
        isDone_ = true;
        return {};
    }
    routine_ = contextBehaviour_->StartRoutine(LoadBundle());
    return routine_;
}

// The routine stops before its reader is released. Both members are reset, so a second call does
// nothing more.
void LocalAssetBundleLoader::Dispose() {
    if (routine_.IsRunning() && contextBehaviour_) contextBehaviour_->StopRoutine(routine_);
    routine_ = {};
    if (reader_) reader_->Dispose();
    reader_.reset();
}

engine::Routine LocalAssetBundleLoader::LoadBundle() {
    reader_ = std::make_shared<engine::UrlReader>(url_);
    auto reader = reader_;
    // GCC 12 destroys a lambda's captures twice when the lambda is a temporary inside co_await:
    // capture only a plain pointer (the local above keeps the reader alive).
    engine::UrlReader* raw = reader.get();
    co_await engine::WaitUntil([raw] { return raw->IsDone(); });
    error_ = reader->Error();
    assetBundle_ = reader->GetAssetBundle();
    // The done flag comes a frame after the results, so whoever sees IsDone finds error and bundle
    // in place.
    co_await engine::NextFrame();
    isDone_ = true;
}
