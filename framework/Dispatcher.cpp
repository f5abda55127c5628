#include "framework/Dispatcher.h"

#include <chrono>
#include <memory>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsCallbackQueue.h"

namespace {
constexpr const char* kNoDispatcher = "No Dispatcher exists in the scene. Actions will not be invoked!";
}

void Dispatcher::Awake() {
    if (_instanceExists.load() && _instance) {
        // Only the behaviour goes; its object stays.
        SetEnabled(false);
        engine::Destroy(this);
        return;
    }
    _instance = this;
    _mainThread.store(std::this_thread::get_id());
    _instanceExists.store(true);
    InvokeOnAppThread = &Dispatcher::InvokeAsync;
}

void Dispatcher::OnDestroy() {
    if (_instance.Get() == this || !_instance) {
        _instance.Reset();
        _instanceExists.store(false);
    }
}

bool Dispatcher::isMainThread() { return std::this_thread::get_id() == _mainThread.load(); }

void Dispatcher::InvokeAsync(Action action) {
    if (!_instanceExists.load()) {
        engine::Log::Error(kNoDispatcher);
        return;
    }
    if (isMainThread()) {
        action();
        return;
    }
    std::lock_guard lock(_lockObject);
    _actions.push_back(std::move(action));
}

void Dispatcher::Post(Action action) {
    if (_instanceExists.load()) InvokeAsync(std::move(action));
    else engine::AnalyticsCallbackQueue::Post(std::move(action));
}

void Dispatcher::Invoke(Action action) {
    if (!_instanceExists.load()) {
        engine::Log::Error(kNoDispatcher);
        return;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    InvokeAsync([action = std::move(action), done] {
        action();
        done->store(true);
    });
    while (!done->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void Dispatcher::Update() {
    // Held for the whole step: producers handing over work meanwhile wait, and their actions run now.
    std::lock_guard lock(_lockObject);
    while (!_actions.empty()) {
        Action action = std::move(_actions.front());
        _actions.pop_front();
        action();  // a failure ends this step; the engine logs it and the rest waits for the next frame
    }
}
