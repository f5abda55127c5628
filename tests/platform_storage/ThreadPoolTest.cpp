// The pool lives in platform/core; its tests sit here with the other platform services.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/ThreadPool.h"

namespace engine {
namespace {

TEST(ThreadPool, RunsEveryItemBeforeIdle) {
    std::atomic<int> done{0};
    // The items hold a reference to done, so WaitIdle must come before it goes out of scope.
    for (int i = 0; i < 1000; ++i) ThreadPool::Shared().QueueUserWorkItem([&] { ++done; });
    ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(done.load(), 1000);
}

TEST(ThreadPool, ItemsMayQueueMoreWork) {
    std::atomic<int> done{0};
    ThreadPool::Shared().QueueUserWorkItem([&] {
        // Queued while the outer item is still running. WaitIdle has to cover it as well, or the
        // count could be 1 instead of 2.
        ThreadPool::Shared().QueueUserWorkItem([&] { ++done; });
        ++done;
    });
    ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(done.load(), 2);
}

TEST(ThreadPool, ThrowingItemIsLoggedAndWorkGoesOn) {
    Log::Capture log;
    std::atomic<int> done{0};
    ThreadPool::Shared().QueueUserWorkItem([] { throw std::runtime_error("boom"); });
    // Not a std::exception, so catching that type alone would let it escape from the worker. Each
    // of the two throws costs one log line and no worker.
    ThreadPool::Shared().QueueUserWorkItem([] { throw 42; });
    for (int i = 0; i < 10; ++i) ThreadPool::Shared().QueueUserWorkItem([&] { ++done; });
    ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(done.load(), 10);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST(ThreadPool, WaitIdleFromAWorkItemDoesNotHang) {
    Log::Capture log;
    // The item is itself unfinished work, so waiting for idle from inside it could never end. The
    // call must return and log one line instead.
    ThreadPool::Shared().QueueUserWorkItem([] { ThreadPool::Shared().WaitIdle(); });
    ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ThreadPool, OneWorkerKeepsOrder) {
    // Needs no lock: the single worker does the pushing, and the test reads only after WaitIdle.
    std::vector<int> order;
    ThreadPool pool(1);
    for (int i = 0; i < 50; ++i) pool.QueueUserWorkItem([&order, i] { order.push_back(i); });
    pool.WaitIdle();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST(ThreadPool, DestroyedWithWorkQueuedJoinsCleanly) {
    // Declared outside the block so that it outlives the pool whose items count it up.
    std::atomic<int> started{0};
    {
        ThreadPool pool(2);
        for (int i = 0; i < 1000; ++i) pool.QueueUserWorkItem([&] { ++started; });
    }
    // Whether queued items still run on destruction is left open; the point is that the destructor
    // returns.
    EXPECT_LE(started.load(), 1000);  // whatever ran, ran before the destructor returned
}

}  // namespace
}  // namespace engine
