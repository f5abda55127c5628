#pragma once
// The one background thread that runs every HTTP transfer on a libcurl multi handle.
// Game code never sees it: HttpRequest queues transfers here and polls their state.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/HttpTransfer.h"

namespace engine {

class HttpWorker {
public:
    // Started on first use; it lives while the process or any request still holds it.
    static std::shared_ptr<HttpWorker> Shared();

    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Start(std::shared_ptr<HttpTransfer> transfer);
    // Call after setting the transfer's abortRequested, so the thread drops it now.
    void Wake();

private:
    struct Active;
    void Run();
    void TakeQueued(std::vector<std::unique_ptr<Active>>& active);
    void DropAborted(std::vector<std::unique_ptr<Active>>& active);
    void CollectFinished(std::vector<std::unique_ptr<Active>>& active);

    void* multi_ = nullptr;  // CURLM*, used by the worker thread only (but for wake-ups)
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTransfer>> queued_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
