#pragma once
// Work that runs at the start of the next frame, on the main thread. The bundle loads use it so
// an "asynchronous" load ends after a whole frame, the same frame on every run of the simulated
// clock (headless runs stay deterministic).
#include <functional>

namespace engine {

class DeferredWork {
public:
    // Runs `work` in the next frame's early phase; work posted while that runs waits one more frame.
    static void Post(std::function<void()> work);
    static size_t Pending();
};

}  // namespace engine
