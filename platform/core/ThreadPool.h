#pragma once
// Background work for the SDK stand-ins and file jobs, like the phone runtime's shared pool.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    // Two workers, started on first use and joined at exit.
    static ThreadPool& Shared();

    explicit ThreadPool(int threads);
    // Work not yet started is dropped; running items finish first. Call WaitIdle to drain.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // An exception escaping the item is logged and the worker goes on.
    void QueueUserWorkItem(std::function<void()> work);
    // Blocks until the queue is empty and no item runs. Not from a work item (that would never end).
    void WaitIdle();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    size_t running_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
