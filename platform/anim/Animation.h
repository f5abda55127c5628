#pragma once
// Legacy animation: named clips on an object, one played at a time, advanced each frame on game
// time (or real time when IgnoreTimeScale is set), with clip events sent as messages to the
// object. Clips that don't loop stop at their end; ClampForever holds the last pose and plays on.
// Real-time drivers set a state's time themselves and call Sample().
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/ClipBindingTable.h"
#include "platform/engine/Component.h"

namespace engine {

class Animation : public Behaviour {
public:
    // Adds (or replaces) a clip under `name`, the clip's own name when empty.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name = "");
    void RemoveClip(const std::string& name);
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // The state of a clip, nullptr when there is none of that name.
    AnimationState* operator[](const std::string& name) const { return GetState(name); }
    AnimationState* GetState(const std::string& name) const;
    std::vector<AnimationState*> States() const;

    // The default clip (added when new), played by Play() and on activation with PlayAutomatically.
    const std::shared_ptr<AnimationClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AnimationClip> clip);
    bool PlayAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }
    WrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    bool IgnoreTimeScale() const { return ignoreTimeScale_; }
    void SetIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }

    // Plays the clip and stops the others; a clip already playing goes on without rewinding.
    // False when there is no such clip.
    bool Play();
    bool Play(const std::string& name);
    // Stops (and rewinds) every clip, or one.
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Applies the playing clips at their current times.
    void Sample();
    // Advances the playing clips by deltaTime seconds now.
    void Update(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    void Tick();
    WrapMode EffectiveWrap(const AnimationState& s) const;
    void SampleState(AnimationState& s, double time);
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::shared_ptr<AnimationClip> clip_;
    ClipBindingTable bindings_;
    bool playAutomatically_ = true;
    bool ignoreTimeScale_ = false;
    WrapMode wrapMode_ = WrapMode::Default;
};

}  // namespace engine
