#pragma once
// An operation that finishes over some frames (scene loads, bundle loads); routines can await it.
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return done_; }
    float Progress() const { return progress_; }
    // A scene load stops at 0.9 until this is true.
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int Priority() const { return priority_; }
    void SetPriority(int p) { priority_ = p; }

    // For the code that drives the operation.
    void SetProgress(float p) { progress_ = p; }
    void Complete() {
        progress_ = 1.0f;
        done_ = true;
        if (completed_) completed_();
    }
    void OnCompleted(std::function<void()> callback) { completed_ = std::move(callback); }

private:
    bool done_ = false;
    float progress_ = 0;
    bool allowActivation_ = true;
    int priority_ = 0;
    std::function<void()> completed_;
};

}  // namespace engine
