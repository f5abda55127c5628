#pragma once
// Runs work handed over from other threads on the main thread, in its per-frame step.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/engine/GameObject.h"

class Dispatcher : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    // Empty until a live dispatcher exists, then InvokeAsync.
    inline static std::function<void(Action)> InvokeOnAppThread;
    // Never set by the game.
    inline static std::function<void(Action)> InvokeOnUIThread;

    static void InvokeAsync(Action action);
    // Any thread: hands action to the main thread through the live dispatcher, or, where no scene
    // holds one (a test of one class), through the engine's main-thread queue.
    static void Post(Action action);
    // Blocks the calling thread until the action has run on the main thread.
    static void Invoke(Action action);
    static bool isMainThread();
    static bool InstanceExists() { return _instanceExists.load(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    inline static engine::Ref<Dispatcher> _instance;
    inline static std::atomic<bool> _instanceExists{false};
    inline static std::atomic<std::thread::id> _mainThread{};
    inline static std::mutex _lockObject;
    inline static std::deque<Action> _actions;
};
