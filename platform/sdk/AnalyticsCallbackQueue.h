#pragma once
// Hands the SDK stand-ins' answers from their worker threads to the main thread, where they
// run at the start of the next frame, in the order they were posted. Cleared by an engine reset.
#include <functional>

namespace engine {

class AnalyticsCallbackQueue {
public:
    // Any thread. Runs on the main thread at the next frame's start.
    static void Post(std::function<void()> callback);
    // Main thread: makes sure the frame hook exists (the stand-ins call it when they start work).
    static void Install();
    // Main thread: runs what is queued now.
    static void Drain();
};

}  // namespace engine
