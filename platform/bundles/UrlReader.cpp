/*
 * Fetches one resource as a byte buffer and turns it into a bundle or texture on demand. The
 * constructor picks one of two sources: a request for text with a known scheme, or a posted disk
 * read whose state is shared with the job. Callers poll until the read is done, then check the
 * error before using the bytes, since a failed read also counts as done. Dispose drops both
 * sources.
 */
#include "platform/bundles/UrlReader.h"

#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/DeferredWork.h"
#include "platform/bundles/PngPicture.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"

namespace engine {

// Owned jointly by the reader and its posted job, so whichever goes last frees it.
struct UrlReader::LocalRead {
    bool done = false;
    bool cancelled = false;
    std::string error;
    std::vector<uint8_t> bytes;
};

namespace {
bool HasScheme(const std::string& url) {
    // rfind with position 0 tests the start only, so a scheme further into the text doesn't count.
    for (const char* scheme : {"http://", "https://", "file://"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}
// Bytes returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<uint8_t>& NoBytes() {
    static const std::vector<uint8_t> none;
    return none;
}
}  // namespace

UrlReader::UrlReader(std::string urlOrPath) : url_(std::move(urlOrPath)) {
    if (HasScheme(url_)) {
        request_ = HttpRequest::Get(url_, 0, AssetBundle::kMaxFileBytes);
        return;
    }
    local_ = std::make_shared<LocalRead>();
    // The job captures the shared state and a copy of the path, not this, so the reader may be
    // destroyed before the job runs.
    DeferredWork::Post([read = local_, path = url_] {
        if (read->cancelled) return;
        if (Files::FileSize(path) > static_cast<int64_t>(AssetBundle::kMaxFileBytes)) read->error = "the file " + path + " is too large";
        else if (!Files::ReadBytes(path, read->bytes)) read->error = "can't read " + path;
        // Set last, after the error or the bytes are in place, because Error and Bytes consult
        // them once done is true.
        read->done = true;
    });
}

UrlReader::~UrlReader() { Dispose(); }

void UrlReader::Dispose() {
    if (request_ && !request_->IsDone()) request_->Abort();
    request_.reset();
    if (local_) local_->cancelled = true;
    local_.reset();
}

bool UrlReader::IsDone() const {
    if (request_) return request_->IsDone();
    return local_ && local_->done;
}

float UrlReader::Progress() const {
    if (request_) {
        float p = request_->DownloadProgress();
        return p < 0 ? 0 : p > 1 ? 1 : p;
    }
    return IsDone() ? 1.0f : 0.0f;
}

std::string UrlReader::Error() const {
    if (request_) {
        if (!request_->IsDone()) return {};
        if (!request_->Error().empty()) return request_->Error();
        if (request_->IsHttpError()) return "HTTP " + std::to_string(request_->ResponseCode());
        return {};
    }
    if (!local_) return "the reader was disposed";
    return local_->done ? local_->error : std::string();
}

const std::vector<uint8_t>& UrlReader::Bytes() const {
    if (!IsDone() || !Error().empty()) return NoBytes();
    return request_ ? request_->Bytes() : local_->bytes;
}

std::shared_ptr<AssetBundle> UrlReader::GetAssetBundle() {
    // The flag is set before loading, so a failed decode isn't repeated on each call. A call made
    // too early leaves it unset and can be retried.
    if (!bundleTried_ && IsDone() && Error().empty()) {
        bundleTried_ = true;
        bundle_ = AssetBundle::LoadFromMemory(Bytes());
    }
    return bundle_;
}

std::shared_ptr<Texture> UrlReader::GetTexture() {
    if (!textureTried_ && IsDone() && Error().empty()) {
        textureTried_ = true;
        texture_ = PngPicture::Decode(url_, Bytes());
    }
    return texture_;
}

}  // namespace engine
