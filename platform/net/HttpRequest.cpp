/*
 * Builds HTTP requests, hands them to the shared worker and reads their outcome. Get and PostForm
 * fill in a transfer and pass it to Launch, which either finishes it at once with a refusal or
 * queues it. From then on the handle and the worker share that transfer: its atomics carry
 * progress and the abort flag, and its mutex guards the result. Finish sets that result once, and
 * the getters interpret it.
 */
#include "platform/net/HttpRequest.h"

#include <algorithm>
#include <chrono>

#include "platform/net/HttpTransfer.h"
#include "platform/net/HttpWorker.h"

namespace engine {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Works on bytes, so a space becomes %20 and a two-byte UTF-8 character becomes two escapes. The
// unsigned loop variable keeps both hex indexes within 0 to 15. keepSlash leaves path separators
// readable.
std::string PercentEncode(std::string_view text, bool keepSlash) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c) || (keepSlash && c == '/')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The scheme in lower case, or empty when the text does not start with one.
std::string SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        // The first character must be a letter; digits, '+', '-' and '.' are accepted only after
        // it.
        if (!alpha && (i == 0 || !(digit || c == '+' || c == '-' || c == '.'))) return {};
        // Setting bit 0x20 lowers an ASCII letter: 'H' (0x48) becomes 'h' (0x68).
        scheme += static_cast<char>(alpha ? (c | 0x20) : c);
    }
    return scheme;
}

// Empty when the URL may be fetched, else why not.
std::string RefusalOf(std::string_view url) {
    const std::string scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https" || scheme == "file") return {};
    if (scheme.empty()) return "URL refused: it has no scheme (only http, https and file are allowed)";
    // The scheme can be as long as the caller's text, so the message quotes at most 32 characters.
    return "URL refused: scheme \"" + scheme.substr(0, 32) +
           "\" is not allowed (only http, https and file)";
}

// Gives Bytes something that outlives the call to refer to while there is no body.
const std::vector<std::uint8_t>& NoBytes() {
    static const std::vector<std::uint8_t> empty;
    return empty;
}

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, double timeoutSeconds, std::uint64_t maxBytes) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = std::move(url);
    transfer->timeoutSeconds = timeoutSeconds;
    transfer->maxBytes = maxBytes;
    return Launch(std::move(transfer));
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, Fields fields,
                                                   double timeoutSeconds) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // The '=' is added even for an empty name and value, so the body is non-empty after the
        // first field. Fields a = "1 2" and b = "&" give "a=1%202&b=%26".
        if (!body.empty()) body += '&';
        body += PercentEncode(name, false);
        body += '=';
        body += PercentEncode(value, false);
    }
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = std::move(url);
    transfer->formBody = std::move(body);
    transfer->timeoutSeconds = timeoutSeconds;
    transfer->maxBytes = kMaxFormAnswerBytes;
    return Launch(std::move(transfer));
}

std::string HttpRequest::FileUrl(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    // If the absolute path cannot be found, the path is used as given instead of throwing.
    if (ec) full = path;
    return "file://" + PercentEncode(full.generic_string(), true);
}

std::shared_ptr<HttpRequest> HttpRequest::Launch(std::shared_ptr<HttpTransfer> transfer) {
    std::string refusal = RefusalOf(transfer->url);
    if (!refusal.empty()) {
        // Refused before anything leaves the process: no worker, no transfer.
        transfer->Finish(0, std::move(refusal), {});
        // A refused request still yields a handle, already done and with its error set, so callers
        // need no null check.
        return std::make_shared<HttpRequest>(Key{}, std::move(transfer), nullptr);
    }
    auto worker = HttpWorker::Shared();
    // Passes a copy of the pointer, because the handle keeps the same transfer.
    worker->Start(transfer);
    return std::make_shared<HttpRequest>(Key{}, std::move(transfer), std::move(worker));
}

HttpRequest::HttpRequest(Key, std::shared_ptr<HttpTransfer> transfer,
                         std::shared_ptr<HttpWorker> worker)
    : transfer_(std::move(transfer)), worker_(std::move(worker)) {}

HttpRequest::~HttpRequest() { Abort(); }

const std::string& HttpRequest::Url() const { return transfer_->url; }

// Acquire pairs with the release store in Finish: once this returns true, the body written before
// it is visible, which lets Bytes read without the lock.
bool HttpRequest::IsDone() const { return transfer_->done.load(std::memory_order_acquire); }

long HttpRequest::ResponseCode() const {
    std::lock_guard lock(transfer_->mutex);
    return transfer_->responseCode;
}

std::string HttpRequest::Error() const {
    std::lock_guard lock(transfer_->mutex);
    return transfer_->error;
}

bool HttpRequest::IsNetworkError() const {
    std::lock_guard lock(transfer_->mutex);
    return transfer_->done && !transfer_->error.empty();
}

bool HttpRequest::IsHttpError() const {
    std::lock_guard lock(transfer_->mutex);
    // Requires an empty error, so a transfer that broke off after a 500 status counts as a network
    // error, and the two kinds never overlap.
    return transfer_->done && transfer_->error.empty() && transfer_->responseCode >= 400;
}

const std::vector<std::uint8_t>& HttpRequest::Bytes() const {
    // The body is written once, before done is set, and never again.
    return IsDone() ? transfer_->body : NoBytes();
}

std::string HttpRequest::Text() const {
    const auto& bytes = Bytes();
    return std::string(bytes.begin(), bytes.end());
}

float HttpRequest::DownloadProgress() const {
    // A failed request skips this and reports from its last counters. For example, 512 of 2048
    // bytes gives 0.25.
    if (IsDone() && Error().empty()) return 1.0f;
    const std::int64_t expected = transfer_->expected;
    const std::int64_t got = transfer_->downloaded;
    if (expected > 0) return std::min(1.0f, static_cast<float>(got) / static_cast<float>(expected));
    return got == 0 ? 0.0f : -1.0f;
}

std::uint64_t HttpRequest::DownloadedBytes() const {
    return static_cast<std::uint64_t>(transfer_->downloaded.load());
}

void HttpRequest::Abort() {
    if (IsDone()) return;
    // The flag is set before Finish so that the worker's callbacks stop the transfer. Waking the
    // worker ends its poll early, and its next pass drops the handle.
    transfer_->abortRequested = true;
    transfer_->Finish(0, "aborted", {});
    if (worker_) worker_->Wake();
}

bool HttpRequest::Wait(double seconds) const {
    std::unique_lock lock(transfer_->mutex);
    const auto limit = std::chrono::duration<double>(std::max(0.0, seconds));
    // The predicate covers spurious wakeups and a transfer that is already done. Finish sets done
    // under this same mutex, so its notification cannot fall between the check and the sleep.
    // Running out of time returns false and leaves the transfer going.
    return transfer_->finished.wait_for(lock, limit, [this] { return transfer_->done.load(); });
}

}  // namespace engine
