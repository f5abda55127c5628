#pragma once
// An asynchronous HTTP GET or form POST. The transfer runs on a background thread; the main
// loop polls IsDone() (a routine can `co_await` the request) and then reads the outcome.
//
//   auto request = HttpRequest::Get(url);
//   co_await request;
//   if (!request->IsNetworkError() && request->ResponseCode() == 200) Use(request->Bytes());
//
// Only http, https and file URLs are fetched; redirects are followed (at most 5, never to a
// file). No callback ever runs game code on the worker thread. Dropping the last handle of a
// request that is still running aborts it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpTransfer;
class HttpWorker;

class HttpRequest {
    struct Key {};

public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Bodies are capped, so a server cannot fill the memory; a larger answer ends as a network error.
    static constexpr std::uint64_t kDefaultMaxBytes = 16ull << 20;
    static constexpr std::uint64_t kMaxFormAnswerBytes = 1ull << 20;

    // timeoutSeconds limits the whole transfer; 0 waits as long as it takes. maxBytes 0: no cap.
    static std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds = 0,
                                            std::uint64_t maxBytes = kDefaultMaxBytes);
    // Posts the fields URL-encoded (application/x-www-form-urlencoded), in their order.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, Fields fields,
                                                 double timeoutSeconds = 0);
    // A file URL for a local path, with the characters URLs cannot hold escaped.
    static std::string FileUrl(const std::filesystem::path& path);

    HttpRequest(Key, std::shared_ptr<HttpTransfer> transfer, std::shared_ptr<HttpWorker> worker);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const;
    bool IsDone() const;
    // The final status code once done; 0 when no response came. A file that was read gives 200.
    long ResponseCode() const;
    // The transport failure, empty on success. An HTTP error status is not one: see IsHttpError.
    std::string Error() const;
    bool IsNetworkError() const;
    // Done with a response whose status is 400 or above.
    bool IsHttpError() const;
    // The body once done (empty before, and after a failure).
    const std::vector<std::uint8_t>& Bytes() const;
    std::string Text() const;
    // 0..1 of the expected body; -1 while bytes arrive of an unknown total; 1 once done well.
    float DownloadProgress() const;
    std::uint64_t DownloadedBytes() const;
    // Ends the request now: IsDone() is true and Error() "aborted" when this returns.
    void Abort();
    // Blocks until done or the time has passed; for tests and tools, not the frame loop.
    bool Wait(double seconds) const;

private:
    static std::shared_ptr<HttpRequest> Launch(std::shared_ptr<HttpTransfer> transfer);

    std::shared_ptr<HttpTransfer> transfer_;
    std::shared_ptr<HttpWorker> worker_;
};

}  // namespace engine
