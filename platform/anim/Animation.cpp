/*
 * Keeps one state per clip name and moves the enabled ones through time. Play and Stop just switch
 * states on or off and rewind them; the pose changes in Update or Sample, which both go through
 * SampleState to evaluate the curves and write them through the bindings. Update also gathers the
 * clip events crossed in the step and sends them once all states have moved.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
void rewind(AnimationState& s) {
    s.SetTime(0);
}
}  // namespace

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    const std::string key = name.empty() ? clip->Name() : name;
    for (auto& s : states_)
        if (s->Name() == key) {
            // The replacement is a new state in the same position, so playback of the old one is
            // lost and pointers to it from GetState or States are no longer valid.
            s = std::make_unique<AnimationState>(key, std::move(clip));
            return;
        }
    states_.push_back(std::make_unique<AnimationState>(key, std::move(clip)));
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) {
        if (s->Name() != name) return false;
        // Removing the default clip also clears the default, after which Play() without a name
        // returns false.
        if (s->Clip() == clip_) clip_.reset();
        return true;
    });
}

AnimationState* Animation::GetState(const std::string& name) const {
    for (auto& s : states_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    AnimationState* s = GetState(name);
    return s ? s->Clip() : nullptr;
}

std::vector<AnimationState*> Animation::States() const {
    std::vector<AnimationState*> out;
    for (auto& s : states_) out.push_back(s.get());
    return out;
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    clip_ = std::move(clip);
    if (!clip_) return;
    // A clip already listed under any name isn't added twice. A null clip clears the default and
    // leaves the states alone.
    for (auto& s : states_)
        if (s->Clip() == clip_) return;
    AddClip(clip_);
}

bool Animation::Play() {
    // Matched by clip, not by name, since the default may have been added under a different name.
    for (auto& s : states_)
        if (clip_ && s->Clip() == clip_) return Play(s->Name());
    Log::Warning("Animation on \"" + gameObject()->Name() + "\": no default clip to play");
    return false;
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("Animation on \"" + gameObject()->Name() + "\": no clip \"" + name + "\"");
        return false;
    }
    // The target's own time is left alone: it resumes where it stands, which is 0 if it was
    // stopped before.
    for (auto& s : states_)
        if (s.get() != target && s->enabled_) {
            s->enabled_ = false;
            rewind(*s);
        }
    target->enabled_ = true;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled_ = false;
        rewind(*s);
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled_ = false;
        rewind(*s);
    }
}

void Animation::Rewind() {
    for (auto& s : states_) rewind(*s);
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = GetState(name)) rewind(*s);
}

bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(const std::string& name) const {
    AnimationState* s = GetState(name);
    return s && s->enabled_;
}

void Animation::OnEnable() {
    AnimationSystem::Add(this);
    bindings_.Reset();  // children may have changed while the object was off
    if (playAutomatically_ && clip_) {
        // OnDisable leaves states enabled at their current time, so without this Stop the default
        // clip would resume midway instead of starting over.
        Stop();
        Play();
    }
}

void Animation::OnDisable() { AnimationSystem::Remove(this); }

// The state's own mode wins, then the component's, then Once.
WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
    if (s.GetWrapMode() != WrapMode::Default) return s.GetWrapMode();
    if (wrapMode_ != WrapMode::Default) return wrapMode_;
    return WrapMode::Once;
}

void Animation::SampleState(AnimationState& s, double time) {
    // Weight acts as a switch, not a blend: above 0 the values are written in full, so a later
    // state overrides an earlier one on a shared property.
    if (!s.clip_ || s.weight_ <= 0 || !gameObject()) return;
    const double len = s.Length();
    float t = static_cast<float>(time);
    // With length 2, time 5 gives 1 for Loop, time 3 gives 1 on the way back for PingPong, and
    // other modes hold at 2. Wrapping is done in double before narrowing to float, which keeps
    // long-running loops precise. A zero length must skip fmod, which would yield NaN.
    switch (EffectiveWrap(s)) {
        case WrapMode::Loop: t = len > 0 ? static_cast<float>(std::fmod(time, len)) : 0.0f; break;
        case WrapMode::PingPong: t = len > 0 ? Mathf::PingPong(static_cast<float>(std::fmod(time, 2 * len)), static_cast<float>(len)) : 0.0f; break;
        default: t = static_cast<float>(std::clamp(time, 0.0, len)); break;
    }
    const auto& indices = bindings_.Resolve(*gameObject(), *s.clip_);
    const auto& curves = s.clip_->Curves();
    for (size_t i = 0; i < indices.size() && i < curves.size(); ++i)
        if (indices[i] >= 0) bindings_.At(indices[i]).Set(curves[i].curve.Evaluate(t));
}

// Neither advances time nor sends events, and skips states that aren't enabled, so a caller
// setting times itself must have the clip playing.
void Animation::Sample() {
    for (auto& s : states_)
        if (s->enabled_) SampleState(*s, s->time_);
}

void Animation::Tick() { Update(ignoreTimeScale_ ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animation::Update(float deltaTime) {
    std::vector<AnimationEvent> events;
    for (auto& s : states_) {
        if (!s->enabled_) continue;
        const WrapMode mode = EffectiveWrap(*s);
        const double len = s->Length();
        // A negative speed or delta counts as no movement; time doesn't run backwards here.
        const double from = s->time_, to = from + std::max(0.0, static_cast<double>(deltaTime) * s->speed_);
        if (to > from && s->clip_) {
            std::vector<const AnimationEvent*> crossed;
            s->clip_->CollectEvents(from, to, s->fresh_, mode == WrapMode::Loop || mode == WrapMode::PingPong, len, crossed);
            for (auto* e : crossed) events.push_back(*e);  // copies: a handler may change the clip
            // Cleared by the first step that moves time, so a frame with zero delta doesn't use it
            // up.
            s->fresh_ = false;
        }
        s->time_ = to;
        if (mode == WrapMode::Once && to >= len) {
            // The end pose is applied before the rewind, and stays on the object although the time
            // returns to 0. With length 1, a step from 0.9 to 1.15 samples at 1.
            SampleState(*s, len);
            s->enabled_ = false;
            rewind(*s);
        } else {
            SampleState(*s, to);
        }
    }
    // Messages wait until the loop over the states is done, because a handler may add, remove or
    // play clips, and changing the list during the loop would break it. The reference is checked
    // before each message, as any handler may destroy this component.
    Ref<Animation> self(this);
    GameObject* go = gameObject();
    for (auto& e : events) {
        if (!self) break;  // a handler destroyed us
        go->SendMessage(e.functionName, e.Arg());
    }
}

}  // namespace engine
