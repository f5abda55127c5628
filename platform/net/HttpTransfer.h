#pragma once
// The state of one transfer, shared by the HttpRequest handle (main thread) and the HTTP worker.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpTransfer {
    // Fixed before the transfer is queued; the worker only reads them.
    std::string url;
    std::optional<std::string> formBody;  // set for a form POST, else a GET
    double timeoutSeconds = 0;            // 0: no limit
    std::uint64_t maxBytes = 0;           // the largest body taken; 0: no limit

    // Live counters, written by the worker while the body arrives.
    std::atomic<std::int64_t> downloaded{0};
    std::atomic<std::int64_t> expected{-1};  // body length, -1 while unknown
    std::atomic<bool> abortRequested{false};
    std::atomic<bool> done{false};

    // The outcome: published once under the mutex, never changed afterwards.
    mutable std::mutex mutex;
    std::condition_variable finished;
    long responseCode = 0;
    std::string error;
    std::vector<std::uint8_t> body;

    // The first outcome wins, so an abort is not overwritten by a finish racing it.
    bool Finish(long code, std::string errorText, std::vector<std::uint8_t> bytes) {
        {
            std::lock_guard lock(mutex);
            if (done.load(std::memory_order_relaxed)) return false;
            responseCode = code;
            error = std::move(errorText);
            body = std::move(bytes);
            done.store(true, std::memory_order_release);
        }
        finished.notify_all();
        return true;
    }
};

}  // namespace engine
