#pragma once
// Plays a legacy animation clip on real time, so that it runs on while game time is paused (popups
// and offers pause it). The pose follows real time each frame and the clip's events are delivered
// once each, in order.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/engine/GameObject.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
}  // namespace engine

class IgnoreTimeScaleAnimation : public engine::Behaviour {
public:
    // The object's legacy animation, looked up on first use.
    engine::Animation* CachedAnimation();

    bool IsPlaying(const std::string& animationClipName);
    std::shared_ptr<engine::AnimationClip> GetAnimationClip(const std::string& clipName);
    // With igoreTimeScale the clip is driven on real time; otherwise it plays on game time.
    void Play(const std::string& clipName, bool igoreTimeScale);
    void Stop();

    bool IsRealtimePlaying() const { return isPlaying_; }
    float ProgressTime() const { return progressTime_; }

protected:
    void OnDisable() override;

private:
    engine::Routine PlayRoutine(std::string clipName);
    // Leaves the state to the animation's own clock again.
    void ReleaseState();

    engine::Ref<engine::Animation> cachedAnimation_;
    engine::AnimationState* currState_ = nullptr;
    float stateSpeed_ = 1;
    bool isPlaying_ = false;
    float progressTime_ = 0;
    std::vector<engine::AnimationEvent> notPlayedEvents_;
    engine::RoutineHandle routine_;
};
