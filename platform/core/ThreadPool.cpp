/*
 * Runs queued functions on a fixed set of worker threads. Items start in queue order but may
 * finish in any order. One mutex guards the queue, the running count and the stop flag; wake_
 * signals work or shutdown, idle_ signals waiters.
 */
#include "platform/core/ThreadPool.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {
// Set by each worker in Run and null on other threads, so WaitIdle can recognise its own workers.
thread_local const ThreadPool* currentPool = nullptr;
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(2);
    return pool;
}

ThreadPool::ThreadPool(int threads) {
    for (int i = 0; i < (threads > 0 ? threads : 1); ++i) workers_.emplace_back([this] { Run(); });
}

// Items not yet started are discarded; running ones finish before join returns.
ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void ThreadPool::QueueUserWorkItem(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            Log::Warning("ThreadPool: work queued during shutdown was dropped");
            return;
        }
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void ThreadPool::WaitIdle() {
    // The calling item counts as running, so waiting here would never end.
    if (currentPool == this) {
        Log::Error("ThreadPool: WaitIdle called from one of its own work items; not waiting");
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && running_ == 0); });
}

void ThreadPool::Run() {
    currentPool = this;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        auto work = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        lock.unlock();
        // An exception leaving a thread's function would terminate the program.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("ThreadPool: work item threw: ") + e.what());
        } catch (...) {
            Log::Error("ThreadPool: work item threw an unknown exception");
        }
        work = nullptr;  // release captures outside the lock, before reporting idle
        lock.lock();
        if (--running_ == 0 && queue_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
