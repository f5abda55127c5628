#include "platform/net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;
constexpr int kIdlePollMs = 1000;

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

}  // namespace

// What the worker keeps for a transfer in flight; touched by the worker thread only.
struct HttpWorker::Active {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> buffer;
    char errorText[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    ~Active() {
        if (easy) curl_easy_cleanup(easy);
    }

    // libcurl calls these from inside curl_multi_perform; nothing may throw through C.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Active*>(user);
        if (self->transfer->abortRequested) return 0;
        const size_t n = size * count;
        // An answer that never ends must not fill the memory: stop at the limit, or at once
        // when the announced length is over it.
        const std::uint64_t limit = self->transfer->maxBytes;
        curl_off_t announced = -1;
        curl_easy_getinfo(self->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (limit > 0 && (self->buffer.size() + n > limit || (announced > 0 && static_cast<std::uint64_t>(announced) > limit))) {
            self->tooLarge = true;
            return 0;
        }
        try {
            self->buffer.insert(self->buffer.end(), data, data + n);
        } catch (...) {
            return 0;
        }
        self->transfer->downloaded += static_cast<std::int64_t>(n);
        // Asked here rather than in the progress callback, which may come only after the
        // first bytes; redirect bodies are never written, so this is the final response's.
        curl_off_t length = -1;
        curl_easy_getinfo(self->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        self->transfer->expected = length > 0 ? static_cast<std::int64_t>(length) : -1;
        return n;
    }

    // Lets an abort stop a transfer that is waiting for the server.
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Active*>(user)->transfer->abortRequested ? 1 : 0;
    }

    // Returns an error text, empty when the handle is ready to run.
    std::string Prepare() {
        easy = curl_easy_init();
        if (!easy) return "could not create a transfer";
        const HttpTransfer& t = *transfer;
        bool ok = curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str()) == CURLE_OK;
        // The request checked the scheme already; this keeps libcurl itself to the same list,
        // and a redirect may never lead to a local file.
        ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file") == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_USERAGENT, "coinpusher") == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Active::OnBody) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Active::OnProgress) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, this) == CURLE_OK;
        if (ok && t.timeoutSeconds > 0) {
            const long ms = std::max(1L, static_cast<long>(t.timeoutSeconds * 1000.0));
            ok = curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms) == CURLE_OK;
        }
        if (ok && t.formBody) {
            // The body lives in the transfer, which outlives the handle.
            ok = curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                  static_cast<curl_off_t>(t.formBody->size())) == CURLE_OK;
            ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.formBody->data()) == CURLE_OK;
        }
        return ok ? std::string() : "could not set up the transfer";
    }
};

std::shared_ptr<HttpWorker> HttpWorker::Shared() {
    static std::mutex mutex;
    static std::shared_ptr<HttpWorker> worker;
    std::lock_guard lock(mutex);
    if (!worker) worker = std::make_shared<HttpWorker>();
    return worker;
}

HttpWorker::HttpWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
    if (thread_.joinable()) thread_.join();
    if (multi_) curl_multi_cleanup(Multi(multi_));
    curl_global_cleanup();
}

void HttpWorker::Start(std::shared_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(transfer));
    }
    Wake();
}

void HttpWorker::Wake() {
    if (multi_) curl_multi_wakeup(Multi(multi_));
}

void HttpWorker::Run() {
    std::vector<std::unique_ptr<Active>> active;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        TakeQueued(active);
        DropAborted(active);
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        CollectFinished(active);
        curl_multi_poll(Multi(multi_), nullptr, 0, kIdlePollMs, nullptr);
    }
    // Shutting down: whatever has not ended ends as aborted.
    for (auto& a : active) {
        curl_multi_remove_handle(Multi(multi_), a->easy);
        a->transfer->Finish(0, "aborted", {});
    }
    std::lock_guard lock(mutex_);
    for (auto& t : queued_) t->Finish(0, "aborted", {});
    queued_.clear();
}

void HttpWorker::TakeQueued(std::vector<std::unique_ptr<Active>>& active) {
    std::vector<std::shared_ptr<HttpTransfer>> incoming;
    {
        std::lock_guard lock(mutex_);
        incoming.swap(queued_);
    }
    for (auto& transfer : incoming) {
        if (transfer->abortRequested) continue;
        auto a = std::make_unique<Active>();
        a->transfer = transfer;
        std::string error = a->Prepare();
        if (error.empty() && curl_multi_add_handle(Multi(multi_), a->easy) != CURLM_OK)
            error = "could not start the transfer";
        if (!error.empty()) {
            transfer->Finish(0, std::move(error), {});
            continue;
        }
        active.push_back(std::move(a));
    }
}

void HttpWorker::DropAborted(std::vector<std::unique_ptr<Active>>& active) {
    std::erase_if(active, [this](const std::unique_ptr<Active>& a) {
        if (!a->transfer->abortRequested) return false;
        curl_multi_remove_handle(Multi(multi_), a->easy);
        return true;
    });
}

void HttpWorker::CollectFinished(std::vector<std::unique_ptr<Active>>& active) {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Active* a = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&a));
        if (!a) continue;
        const CURLcode result = msg->data.result;
        long code = 0;
        curl_easy_getinfo(a->easy, CURLINFO_RESPONSE_CODE, &code);
        if (result == CURLE_OK) {
            // Only a file URL completes without a status line; a file that was read counts as found.
            if (code == 0) code = 200;
            a->transfer->Finish(code, {}, std::move(a->buffer));
        } else {
            std::string text = a->tooLarge ? "the answer is larger than " + std::to_string(a->transfer->maxBytes) + " bytes"
                               : a->errorText[0] ? a->errorText
                                                 : curl_easy_strerror(result);
            a->transfer->Finish(code, std::move(text), {});
        }
        curl_multi_remove_handle(Multi(multi_), a->easy);
        std::erase_if(active, [a](const std::unique_ptr<Active>& p) { return p.get() == a; });
    }
}

}  // namespace engine
