/*
 * Plays an AnimatorController on one game object, with one current state per layer and, during a
 * fade, a next one. The controller is shared and read only; parameter values, playback times and
 * fades live here, in params_ and layers_. Each Update advances the playback times and gathers
 * events, writes the blended pose, then looks for transitions, and sends the events last, because
 * their handlers may change or destroy the animator. ResetStates builds layers_ and stateHashes_
 * together from the controller, and the other methods index both by layer and state.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/data/Crc32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

std::string hashLabel(int hash) { return "#" + std::to_string(hash); }

// Where in its pass a state's clip is at `time` seconds.
float clipTime(const AnimatorController::State& s, double time) {
    const double len = s.EffectiveLength();
    if (!s.Loops()) return static_cast<float>(std::min(time, len));
    // A full swing is two lengths: with length 2, time 6.5 leaves 2.5 of a swing and reads the
    // clip at 1.5, while a plain loop reads it at 0.5. The reduction runs in double before the
    // cast to float, so a long-running state keeps its precision.
    if (s.clip && s.clip->wrapMode == WrapMode::PingPong)
        return Mathf::PingPong(static_cast<float>(std::fmod(time, 2 * len)), static_cast<float>(len));
    return static_cast<float>(std::fmod(time, len));
}

// Exit time reached: once for a state that doesn't loop (and stays reached), at every pass of a
// looping state when the exit time is within a pass.
bool exitReached(const AnimatorController::Transition& t, bool loops, double prevNt, double curNt) {
    if (!t.hasExitTime) return true;
    const double e = t.exitTime;
    if (!loops || e >= 1) return curNt >= e;
    // k is the latest pass whose exit point has been reached. With exit time 0.75, a step from 1.6
    // to 1.8 gives k = 1 and crosses 1.75; the next step, from 1.8 to 1.9, also gives k = 1 but
    // starts past 1.75, so it fails.
    const double k = std::floor(curNt - e);
    return k >= 0 && prevNt < k + e && k + e <= curNt;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

// Parameters and states share this hash. The 32-bit CRC is cast to int, so hashes can be negative
// and a sign says nothing about validity.
int Animator::StringToHash(const std::string& name) {
    return static_cast<int>(Crc32::Compute(name.data(), name.size()));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Awake() {
    ResetParameters();
    ResetStates();
    // Lets the first OnEnable keep the values set since Awake, provided keepStateOnDisable_ is on;
    // otherwise each enable starts over.
    entered_ = true;
}

void Animator::OnEnable() {
    if (!entered_ || !keepStateOnDisable_) {
        ResetParameters();
        ResetStates();
        entered_ = true;
    }
    bindingsDirty_ = true;  // children may have changed while the animator was off
    AnimationSystem::Add(this);
}

void Animator::OnDisable() { AnimationSystem::Remove(this); }

void Animator::Rebind() {
    // Bindings are dropped at once, so the pending rebuild flag can be cleared too.
    bindings_.Reset();
    bindingsDirty_ = false;
    ResetParameters();
    ResetStates();
}

void Animator::ResetParameters() {
    params_.clear();
    if (!controller_) return;
    for (auto& p : controller_->Parameters()) {
        ParamValue v{p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever its default says, so none fires just because the
        // animator was reset.
        v.b = p.type != Type::Trigger && p.defaultBool;
        params_.emplace_back(StringToHash(p.name), v);
    }
}

void Animator::ResetStates() {
    layers_.clear();
    stateHashes_.clear();
    if (!controller_) return;
    for (auto& layer : controller_->Layers()) {
        LayerRuntime rt;
        rt.weight = layer.weight;
        auto& hashes = stateHashes_.emplace_back();
        for (size_t i = 0; i < layer.states.size(); ++i) {
            const std::string& name = layer.states[i].name;
            // Each state is known by its own name and by "Layer.State", and its hash pair sits at
            // the same index as the state. FindState returns that index, and Info reads the pair
            // back with it.
            hashes.emplace_back(StringToHash(name), StringToHash(layer.name + "." + name));
            if (name == layer.defaultState) rt.current.state = static_cast<int>(i);
        }
        // A default name that matches no state falls back to the first one.
        if (rt.current.state < 0 && !layer.states.empty()) rt.current.state = 0;
        layers_.push_back(rt);
    }
}

// ---- parameters

Animator::ParamValue* Animator::FindParam(int hash) {
    // The pointer leads into params_, so it holds only until ResetParameters rebuilds the list.
    for (auto& [h, v] : params_)
        if (h == hash) return &v;
    return nullptr;
}

const Animator::ParamValue* Animator::FindParam(int hash) const { return const_cast<Animator*>(this)->FindParam(hash); }

// The whole text is the key in warned_, so a bad call repeated every frame logs once, while
// another name or fault still gets its own line.
void Animator::WarnOnce(const std::string& what) const {
    if (warned_.insert(what).second) Log::Warning("Animator on \"" + (gameObject() ? gameObject()->Name() : "") + "\": " + what);
}

Animator::ParamValue* Animator::Writable(int hash, const std::string& label, Type type) {
    ParamValue* p = FindParam(hash);
    if (!p) {
        WarnOnce("parameter \"" + label + "\" does not exist");
        return nullptr;
    }
    // Bool and Trigger both live in the b field and may stand in for each other; Int and Float
    // must match exactly. On a null result the setters leave everything as it was.
    bool boolish = (type == Type::Bool || type == Type::Trigger) && (p->type == Type::Bool || p->type == Type::Trigger);
    if (p->type != type && !boolish) {
        WarnOnce("parameter \"" + label + "\" has another type");
        return nullptr;
    }
    return p;
}

// Checks that the parameter exists, not its type: GetInteger on a Float parameter gives its i
// field, which still holds the default integer.
const Animator::ParamValue* Animator::Readable(int hash, const std::string& label) const {
    const ParamValue* p = FindParam(hash);
    if (!p) WarnOnce("parameter \"" + label + "\" does not exist");
    return p;
}

void Animator::SetTrigger(const std::string& name) {
    // The trigger stays set across updates until a transition that names it starts, or until it is
    // reset by hand.
    if (auto* p = Writable(StringToHash(name), name, Type::Trigger)) p->b = true;
}
void Animator::SetTrigger(int hash) {
    if (auto* p = Writable(hash, hashLabel(hash), Type::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (auto* p = Writable(StringToHash(name), name, Type::Trigger)) p->b = false;
}
void Animator::ResetTrigger(int hash) {
    if (auto* p = Writable(hash, hashLabel(hash), Type::Trigger)) p->b = false;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (auto* p = Writable(StringToHash(name), name, Type::Bool)) p->b = value;
}
void Animator::SetBool(int hash, bool value) {
    if (auto* p = Writable(hash, hashLabel(hash), Type::Bool)) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    auto* p = Readable(StringToHash(name), name);
    return p && p->b;
}
bool Animator::GetBool(int hash) const {
    auto* p = Readable(hash, hashLabel(hash));
    return p && p->b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (auto* p = Writable(StringToHash(name), name, Type::Float)) p->f = value;
}
void Animator::SetFloat(int hash, float value) {
    if (auto* p = Writable(hash, hashLabel(hash), Type::Float)) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    auto* p = Readable(StringToHash(name), name);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int hash) const {
    auto* p = Readable(hash, hashLabel(hash));
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (auto* p = Writable(StringToHash(name), name, Type::Int)) p->i = value;
}
void Animator::SetInteger(int hash, int value) {
    if (auto* p = Writable(hash, hashLabel(hash), Type::Int)) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    auto* p = Readable(StringToHash(name), name);
    return p ? p->i : 0;
}
int Animator::GetInteger(int hash) const {
    auto* p = Readable(hash, hashLabel(hash));
    return p ? p->i : 0;
}
bool Animator::HasParameter(const std::string& name) const { return FindParam(StringToHash(name)) != nullptr; }

// ---- states

const AnimatorController::State* Animator::StateOf(int layer, int index) const {
    // Null covers a missing controller, a bad layer and a negative index, so callers can pass the
    // state of an empty Playback.
    if (!controller_ || layer < 0 || layer >= LayerCount() || index < 0) return nullptr;
    auto& states = controller_->Layers()[static_cast<size_t>(layer)].states;
    return index < static_cast<int>(states.size()) ? &states[static_cast<size_t>(index)] : nullptr;
}

int Animator::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(stateHashes_.size())) return -1;
    auto& hashes = stateHashes_[static_cast<size_t>(layer)];
    // Either the short or the full name matches, and the first state that does wins.
    for (size_t i = 0; i < hashes.size(); ++i)
        if (hashes[i].first == hash || hashes[i].second == hash) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const { return FindState(layer, stateHash) >= 0; }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    PlayHash(StringToHash(state), state, layer, normalizedTime, 0);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    PlayHash(stateHash, hashLabel(stateHash), layer, normalizedTime, 0);
}

void Animator::CrossFade(const std::string& state, float seconds, int layer, float normalizedTime) {
    PlayHash(StringToHash(state), state, layer, normalizedTime, seconds);
}

void Animator::PlayHash(int hash, const std::string& label, int layer, float normalizedTime, float fadeSeconds) {
    if (!controller_) return;
    // A negative layer means a search from layer 0 upward that stops at the first layer with such
    // a state, so the same name in later layers is not touched. A layer past the end skips the
    // loop and gets the warning.
    int first = layer < 0 ? 0 : layer, last = layer < 0 ? LayerCount() - 1 : layer;
    for (int l = first; l <= last && l < LayerCount(); ++l) {
        int state = FindState(l, hash);
        if (state < 0) continue;
        SwitchTo(l, state, normalizedTime, fadeSeconds);
        return;
    }
    WarnOnce("state \"" + label + "\" could not be found");
}

void Animator::SwitchTo(int layer, int state, float normalizedTime, float fadeSeconds) {
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    // Negative infinity means that no start time was asked for: a state already playing goes on
    // from where it is, and another starts at 0. It must be caught before the multiplication by
    // the length below.
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
    const double len = StateOf(layer, state)->EffectiveLength();
    if (fadeSeconds > 0 && L.current.state >= 0) {
        // Fading to the state already playing changes nothing, and a fade in progress goes on.
        if (keep && L.current.state == state) return;
        // Times are kept in seconds: 0.5 of a 4 second state starts at 2. The final true marks the
        // playback as fresh, so events at exactly the start time fire. A fade already running
        // loses its target, and the new one starts from the current state at weight 0.
        L.next = {state, keep ? 0.0 : normalizedTime * len, true};
        L.transitioning = true;
        L.transitionElapsed = 0;
        L.transitionDuration = fadeSeconds;
        return;
    }
    // Asking for the current state again leaves its time alone but calls off a fade away from it.
    if (keep && L.current.state == state) {
        L.transitioning = false;
        L.next = {};
        return;
    }
    L.current = {state, keep ? 0.0 : normalizedTime * len, true};
    L.transitioning = false;
    L.next = {};
}

AnimatorStateInfo Animator::Info(int layer, const Playback& p) const {
    AnimatorStateInfo info;
    const AnimatorController::State* s = StateOf(layer, p.state);
    if (!s) return info;
    info.name = s->name;
    info.layerName = controller_->Layers()[static_cast<size_t>(layer)].name;
    info.shortNameHash = stateHashes_[static_cast<size_t>(layer)][static_cast<size_t>(p.state)].first;
    info.fullPathHash = stateHashes_[static_cast<size_t>(layer)][static_cast<size_t>(p.state)].second;
    info.length = s->EffectiveLength();
    // Not wrapped: 2.5 means halfway through the third pass, and a state that doesn't loop goes on
    // above 1 after its end.
    info.normalizedTime = static_cast<float>(p.time / info.length);
    info.speed = s->speed;
    info.loop = s->Loops();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        if (controller_) WarnOnce("no layer " + std::to_string(layer));
        return {};
    }
    // During a fade this is still the state being left; GetNextAnimatorStateInfo gives the one
    // coming in.
    return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<size_t>(layer)].transitioning;
}

int Animator::GetLayerIndex(const std::string& name) const {
    if (!controller_) return -1;
    auto& layers = controller_->Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= LayerCount()) return {};
    return controller_->Layers()[static_cast<size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // For layer 0 the weight is stored and reported, but ApplyPose gives that layer full weight
    // regardless.
    if (layer >= 0 && layer < LayerCount()) layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// ---- update

void Animator::Tick() {
    float dt = updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Update(dt);
}

void Animator::Advance(int layer, Playback& p, double dt, double& prevNt, double& curNt,
                       std::vector<AnimationEvent>& events) {
    const AnimatorController::State* s = StateOf(layer, p.state);
    const double len = s->EffectiveLength();
    // A negative step or state speed holds the time still, as CollectEvents works only forward.
    const double from = p.time, to = from + std::max(0.0, dt * s->speed);
    // Events fire only when time moves, so a paused animator fires nothing and loses nothing.
    if (to > from) {
        if (s->clip) {
            std::vector<const AnimationEvent*> crossed;
            s->clip->CollectEvents(from, to, p.fresh, s->Loops(), len, crossed);
            for (auto* e : crossed) events.push_back(*e);  // copies: a handler may change the clip
        }
        // Cleared only once time has moved, so a state entered while paused still fires the events
        // at its start later.
        p.fresh = false;
    }
    p.time = to;
    // With length 2, speed 1.5 and dt 0.1, time 1 moves to 1.15, so the normalized span is 0.5 to
    // 0.575. The stored time keeps growing; clipTime wraps it for sampling, and exitReached needs
    // it unwrapped.
    prevNt = from / len;
    curNt = to / len;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    // Every condition must hold, and an empty list holds at once, which suits transitions driven
    // by exit time alone. An unknown parameter or a mode that doesn't fit its type fails.
    for (auto& c : t.conditions) {
        const ParamValue* p = FindParam(StringToHash(c.parameter));
        if (!p) return false;
        bool ok = false;
        switch (p->type) {
            case Type::Trigger:
            case Type::Bool: ok = c.mode == Mode::IfNot ? !p->b : (c.mode == Mode::If && p->b); break;
            case Type::Float: ok = (c.mode == Mode::Greater && p->f > c.threshold) || (c.mode == Mode::Less && p->f < c.threshold); break;
            case Type::Int:
                // Equals and NotEqual cut the threshold to a whole number, so 2.9 is compared as
                // 2; Greater and Less use it as it is.
                ok = (c.mode == Mode::Greater && p->i > c.threshold) || (c.mode == Mode::Less && p->i < c.threshold) ||
                     (c.mode == Mode::Equals && p->i == static_cast<int>(c.threshold)) ||
                     (c.mode == Mode::NotEqual && p->i != static_cast<int>(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    // Clears each trigger the conditions name. Values are shared by the layers, so a trigger used
    // up by a lower layer is gone when a higher one is checked in the same update.
    for (auto& c : t.conditions)
        if (ParamValue* p = FindParam(StringToHash(c.parameter)); p && p->type == Type::Trigger) p->b = false;
}

void Animator::StartTransition(int layer, const AnimatorController::Transition& t, int destination) {
    ConsumeTriggers(t);
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    // The offset is a fraction of the destination's length: 0.25 of a 4 second state starts at 1
    // second.
    Playback dest{destination, t.offset * StateOf(layer, destination)->EffectiveLength(), true};
    // Switching at once also upholds the rule that a layer in transition has a duration above 0,
    // by which ApplyPose divides.
    if (t.duration <= 0) {
        L.current = dest;
        return;
    }
    L.next = dest;
    L.transitioning = true;
    L.transitionElapsed = 0;
    L.transitionDuration = t.duration;
}

bool Animator::EvaluateTransitions(int layer, double prevNt, double curNt) {
    const auto& lay = controller_->Layers()[static_cast<size_t>(layer)];
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    auto destinationOf = [&](const AnimatorController::Transition& t) {
        int d = FindState(layer, StringToHash(t.destination));
        if (d < 0) WarnOnce("transition to unknown state \"" + t.destination + "\"");
        return d;
    };
    // Transitions from any state go before the current state's own, each list in its stored order.
    // The first that passes wins, so a layer starts at most one per update.
    for (auto& t : lay.anyStateTransitions) {
        if (t.conditions.empty()) continue;  // would fire every frame
        int d = destinationOf(t);
        if (d < 0 || (!t.canTransitionToSelf && d == L.current.state) || !ConditionsHold(t)) continue;
        StartTransition(layer, t, d);
        return true;
    }
    // Not null here, since Update skips layers without a current state.
    const AnimatorController::State* s = StateOf(layer, L.current.state);
    for (auto& t : s->transitions) {
        if (!exitReached(t, s->Loops(), prevNt, curNt) || !ConditionsHold(t)) continue;
        // Looked up only after the tests pass, so a bad destination is reported when the
        // transition would fire, and the next one gets its chance with the triggers still set.
        int d = destinationOf(t);
        if (d < 0) continue;
        StartTransition(layer, t, d);
        return true;
    }
    return false;
}

void Animator::SampleState(int layer, const Playback& p, std::vector<float>& values, std::vector<char>& set) {
    // The set flags tell a sampled 0 from a property that this state's clip does not animate. Both
    // buffers take the present binding count, so ApplyPose must have resolved the clips
    // beforehand.
    values.assign(static_cast<size_t>(bindings_.Size()), 0.0f);
    set.assign(static_cast<size_t>(bindings_.Size()), 0);
    const AnimatorController::State* s = StateOf(layer, p.state);
    if (!s || !s->clip) return;
    const float t = clipTime(*s, p.time);
    const auto& indices = bindings_.Resolve(*gameObject(), *s->clip);
    const auto& curves = s->clip->Curves();
    // indices runs parallel to the clip's curves: entry i says which bound property curve i
    // drives. An index out of range is skipped, so that curve has no effect.
    for (size_t i = 0; i < indices.size() && i < curves.size(); ++i) {
        int idx = indices[i];
        if (idx < 0 || idx >= bindings_.Size()) continue;
        values[static_cast<size_t>(idx)] = curves[i].curve.Evaluate(t);
        set[static_cast<size_t>(idx)] = 1;
    }
}

void Animator::ApplyPose() {
    // Bind every clip about to be sampled first, so the pose buffers have their final size.
    for (int l = 0; l < LayerCount(); ++l) {
        const LayerRuntime& L = layers_[static_cast<size_t>(l)];
        for (const Playback* p : {&L.current, &L.next})
            if (const auto* s = StateOf(l, p->state); s && s->clip) bindings_.Resolve(*gameObject(), *s->clip);
    }
    const size_t n = static_cast<size_t>(bindings_.Size());
    if (n == 0) return;
    pose_.assign(n, 0.0f);
    poseSet_.assign(n, 0);
    for (int l = 0; l < LayerCount(); ++l) {
        const LayerRuntime& L = layers_[static_cast<size_t>(l)];
        // The base layer has nothing below it to blend with, so it counts in full.
        const float layerWeight = l == 0 ? 1.0f : L.weight;
        if (L.current.state < 0 || layerWeight <= 0) continue;
        SampleState(l, L.current, layerPose_, layerSet_);
        if (L.transitioning) {
            const float w = static_cast<float>(Mathf::Clamp01(static_cast<float>(L.transitionElapsed / L.transitionDuration)));
            SampleState(l, L.next, sampleB_, setB_);
            for (size_t i = 0; i < n; ++i) {
                // A property in both states is blended: 10 fading to 20 with 0.1 of 0.4 seconds
                // gone gives 12.5. One that only the next state animates takes its value at once,
                // and one that only the current state animates keeps that value through the fade.
                if (layerSet_[i] && setB_[i]) layerPose_[i] = Mathf::LerpUnclamped(layerPose_[i], sampleB_[i], w);
                else if (setB_[i]) layerPose_[i] = sampleB_[i], layerSet_[i] = 1;
            }
        }
        for (size_t i = 0; i < n; ++i) {
            if (!layerSet_[i]) continue;
            // A partial layer blends over the result of the layers below: 4 below, 8 here and
            // weight 0.25 give 5. Where no lower layer set the property, its present value on the
            // object is the base.
            if (layerWeight >= 1) pose_[i] = layerPose_[i];
            else pose_[i] = Mathf::LerpUnclamped(poseSet_[i] ? pose_[i] : bindings_.At(static_cast<int>(i)).Get(), layerPose_[i], layerWeight);
            poseSet_[i] = 1;
        }
    }
    // Written once, after the layers are combined, so no half-blended value reaches the object and
    // properties without a curve are left alone.
    for (size_t i = 0; i < n; ++i)
        if (poseSet_[i]) bindings_.At(static_cast<int>(i)).Set(pose_[i]);
}

void Animator::Update(float deltaTime) {
    if (!controller_ || !gameObject()) return;
    // Done here rather than in OnEnable, so several changes before the next update cost one
    // rebuild.
    if (bindingsDirty_) {
        bindings_.Reset();
        bindingsDirty_ = false;
    }
    const double step = std::max(0.0f, deltaTime) * speed_;
    std::vector<AnimationEvent> events;
    // Each layer's normalized times before and after the step, kept for the exit time tests in the
    // second loop.
    std::vector<std::pair<double, double>> spans(static_cast<size_t>(LayerCount()));
    for (int l = 0; l < LayerCount(); ++l) {
        LayerRuntime& L = layers_[static_cast<size_t>(l)];
        if (L.current.state < 0) continue;
        Advance(l, L.current, step, spans[static_cast<size_t>(l)].first, spans[static_cast<size_t>(l)].second, events);
        if (L.transitioning) {
            // The incoming state's span is not needed, as exit times are tested on the current
            // state alone.
            double a = 0, b = 0;
            Advance(l, L.next, step, a, b, events);
            // A fade follows the animator's speed but not the speeds of the two states.
            L.transitionElapsed += step;
        }
    }
    // The pose of the time reached, so a state left at its end leaves its last pose behind.
    ApplyPose();
    bool switched = false;
    for (int l = 0; l < LayerCount(); ++l) {
        LayerRuntime& L = layers_[static_cast<size_t>(l)];
        if (L.current.state < 0) continue;
        if (!L.transitioning) {
            // The call stands before the ||, so it runs for this layer even when an earlier one
            // has already switched.
            switched = EvaluateTransitions(l, spans[static_cast<size_t>(l)].first, spans[static_cast<size_t>(l)].second) || switched;
        } else if (L.transitionElapsed >= L.transitionDuration) {
            // The incoming playback takes over with its time and fresh flag intact. Its own
            // transitions wait for the next update, because the stored span belongs to the state
            // just left.
            L.current = L.next;
            L.next = {};
            L.transitioning = false;
        }
    }
    // Shows a state entered without a fade in this same frame rather than one frame later.
    if (switched) ApplyPose();
    Ref<Animator> self(this);
    GameObject* go = gameObject();
    // Events go out layer by layer, the current state's before the incoming one's, and not merged
    // by time across them. The list is local, so a handler that calls Play or Update does not
    // disturb it.
    for (auto& e : events) {
        if (!self) break;  // a handler destroyed us
        go->SendMessage(e.functionName, e.Arg());
    }
}

}  // namespace engine
