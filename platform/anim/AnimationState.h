#pragma once
// One clip of a legacy Animation component and where its playback stands.
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip) : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& Name() const { return name_; }
    const std::shared_ptr<AnimationClip>& Clip() const { return clip_; }
    float Length() const { return clip_ ? clip_->Length() : 0.0f; }

    // Seconds into the clip; setting it (or the normalized time) fires no events.
    float GetTime() const { return static_cast<float>(time_); }
    void SetTime(float seconds) {
        time_ = seconds;
        fresh_ = true;
    }
    float NormalizedTime() const { return Length() > 0 ? static_cast<float>(time_ / Length()) : 0.0f; }
    void SetNormalizedTime(float t) { SetTime(t * Length()); }

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float Weight() const { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }
    // The state's own mode, else the clip's (Default: the component decides).
    WrapMode GetWrapMode() const { return wrapMode_ != WrapMode::Default || !clip_ ? wrapMode_ : clip_->wrapMode; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    // Playing.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    double time_ = 0;
    bool fresh_ = true;  // events at time_ itself still fire on the next advance
    float speed_ = 1, weight_ = 1;
    WrapMode wrapMode_ = WrapMode::Default;
    bool enabled_ = false;
};

}  // namespace engine
