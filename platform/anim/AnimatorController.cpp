/*
 * Turns JSON into animator controllers and keeps the loaded ones in a cache shared by the whole
 * process. Load takes the cache lock, looks the path up and, on a miss, reads the resource and
 * hands it to FromJson, which builds clips first, then parameters, then layers with their states
 * and transitions. Clips come first because states refer to them by name. The parse helpers return
 * false and leave a reason in an error string, which FromJson passes up, giving no controller at
 * all rather than a partial one.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/anim/JsonResource.h"

namespace engine {

namespace {

using Controller = AnimatorController;

bool parseParameterType(const std::string& s, Controller::ParameterType& out) {
    if (s == "Float") out = Controller::ParameterType::Float;
    else if (s == "Int") out = Controller::ParameterType::Int;
    else if (s == "Bool") out = Controller::ParameterType::Bool;
    else if (s == "Trigger") out = Controller::ParameterType::Trigger;
    else return false;
    return true;
}

bool parseConditionMode(const std::string& s, Controller::ConditionMode& out) {
    if (s == "If") out = Controller::ConditionMode::If;
    else if (s == "IfNot") out = Controller::ConditionMode::IfNot;
    else if (s == "Greater") out = Controller::ConditionMode::Greater;
    else if (s == "Less") out = Controller::ConditionMode::Less;
    else if (s == "Equals") out = Controller::ConditionMode::Equals;
    else if (s == "NotEqual") out = Controller::ConditionMode::NotEqual;
    else return false;
    return true;
}

// Each failure return uses the comma operator: it assigns the message to error, then yields false.
bool parseTransition(const Json& j, Controller::Transition& t, std::string& error) {
    t.destination = JsonValue(j, "to", "");
    if (t.destination.empty()) return error = "transition without \"to\"", false;
    // The key's presence matters, not just its value: ExitTime also sets hasExitTime, so a
    // transition without the key keeps it false even though exitTime still reads 1.
    if (j.contains("exitTime")) t.ExitTime(JsonValue(j, "exitTime", 1.0f));
    t.duration = JsonValue(j, "duration", 0.0f);
    t.offset = JsonValue(j, "offset", 0.0f);
    t.canTransitionToSelf = JsonValue(j, "canTransitionToSelf", true);
    if (auto conds = j.find("conditions"); conds != j.end()) {
        if (!conds->is_array()) return error = "\"conditions\" is not an array", false;
        for (const Json& c : *conds) {
            Controller::ConditionMode mode;
            if (!parseConditionMode(JsonValue(c, "mode", "If"), mode)) return error = "bad condition mode in " + c.dump(), false;
            std::string parameter = JsonValue(c, "parameter", "");
            if (parameter.empty()) return error = "condition without \"parameter\"", false;
            t.When(parameter, mode, JsonValue(c, "threshold", 0.0f));
        }
    }
    return true;
}

// A missing key counts as success with no transitions. Each element is appended before it is
// parsed, so a failure leaves a half-filled last entry in out; FromJson then drops the whole
// controller.
bool parseTransitions(const Json& j, const char* key, std::deque<Controller::Transition>& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) return error = std::string("\"") + key + "\" is not an array", false;
    for (const Json& t : *it) {
        out.push_back({});
        if (!parseTransition(t, out.back(), error)) return false;
    }
    return true;
}

// Guards the map returned by cache(); hold it for as long as the map or an iterator into it is in
// use.
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const AnimatorController>>& cache() {
    // Allocated once and never deleted, so the map remains usable while other static objects are
    // being destroyed at exit.
    static auto* c = new std::map<std::string, std::shared_ptr<const AnimatorController>>();
    return *c;
}

}  // namespace

// The result is above zero whatever the fields hold. With length 0 and a 2.5 s clip it is 2.5;
// with length 0 and no clip, or a clip of length 0, it is 1.
float AnimatorController::State::EffectiveLength() const {
    if (length > 0) return length;
    if (clip && clip->Length() > 0) return clip->Length();
    return 1.0f;
}

// The returned reference survives later additions because a deque does not move its elements when
// it grows at the end. Names are not compared with those already added.
AnimatorController::Parameter& AnimatorController::AddParameter(const std::string& name, ParameterType type) {
    parameters_.push_back({});
    parameters_.back().name = name;
    parameters_.back().type = type;
    return parameters_.back();
}

AnimatorController::Layer& AnimatorController::AddLayer(const std::string& name, float weight) {
    layers_.push_back({});
    layers_.back().name = name;
    layers_.back().weight = weight;
    return layers_.back();
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::AnimationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    // Duplicates are found by pointer, so two separate clip objects with equal content are both
    // listed.
    for (auto& layer : layers_)
        for (auto& state : layer.states)
            if (state.clip && std::find(out.begin(), out.end(), state.clip) == out.end()) out.push_back(state.clip);
    return out;
}

// On failure returns nullptr and, if error is not null, stores the reason there; on success error
// is left untouched.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string* error) {
    std::string why;
    auto fail = [&](const std::string& reason) -> std::shared_ptr<AnimatorController> {
        if (error) *error = reason;
        return nullptr;
    };
    if (!json.is_object()) return fail("controller is not an object");
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    if (auto it = json.find("clips"); it != json.end()) {
        if (!it->is_object()) return fail("\"clips\" is not an object");
        for (auto& [name, value] : it->items()) {
            auto clip = AnimationClip::FromJson(value, &why);
            if (!clip) return fail("clip \"" + name + "\": " + why);
            // A clip that carries no name of its own takes its key in "clips". States look clips
            // up by that key, not by the clip's name.
            if (clip->Name().empty()) clip->SetName(name);
            clips[name] = clip;
        }
    }
    auto controller = std::make_shared<AnimatorController>();
    if (auto it = json.find("parameters"); it != json.end()) {
        if (!it->is_array()) return fail("\"parameters\" is not an array");
        for (const Json& p : *it) {
            ParameterType type;
            std::string name = JsonValue(p, "name", "");
            // The name check comes first, and type is set only if parsing succeeds, so it is never
            // used below without a value.
            if (name.empty() || !parseParameterType(JsonValue(p, "type", ""), type)) return fail("bad parameter " + p.dump());
            Parameter& param = controller->AddParameter(name, type);
            // The same "default" key is read into all three fields, whatever the parameter's type.
            param.defaultFloat = JsonValue(p, "default", 0.0f);
            param.defaultInt = JsonValue(p, "default", 0);
            param.defaultBool = JsonValue(p, "default", false);
        }
    }
    auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array()) return fail("controller without \"layers\" array");
    for (const Json& l : *layers) {
        Layer& layer = controller->AddLayer(JsonValue(l, "name", "Base Layer"), JsonValue(l, "weight", 1.0f));
        layer.defaultState = JsonValue(l, "default", "");
        auto states = l.find("states");
        if (states == l.end() || !states->is_array()) return fail("layer \"" + layer.name + "\" without \"states\" array");
        for (const Json& s : *states) {
            std::string name = JsonValue(s, "name", "");
            if (name.empty()) return fail("state without \"name\" in layer \"" + layer.name + "\"");
            std::shared_ptr<AnimationClip> clip;
            if (std::string clipName = JsonValue(s, "clip", ""); !clipName.empty()) {
                auto c = clips.find(clipName);
                if (c == clips.end()) return fail("state \"" + name + "\" names unknown clip \"" + clipName + "\"");
                clip = c->second;
            }
            // Transition targets stay plain text here, so a state may name one that appears later
            // in the layer.
            State& state = layer.AddState(name, clip);
            state.speed = JsonValue(s, "speed", 1.0f);
            state.length = JsonValue(s, "length", 0.0f);
            // Without the key loop stays at -1 and follows the clip; an explicit false gives 0,
            // which stops even a looping clip from looping.
            if (s.contains("loop")) state.loop = JsonValue(s, "loop", false) ? 1 : 0;
            if (!parseTransitions(s, "transitions", state.transitions, why)) return fail(why);
        }
        if (!parseTransitions(l, "anyState", layer.anyStateTransitions, why)) return fail(why);
    }
    return controller;
}

// The lock is held through reading and parsing, so threads asking for the same path at once share
// one controller. Failures are not cached, and the next call tries the resource again.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    std::lock_guard lock(cacheMutex);
    if (auto it = cache().find(path); it != cache().end()) return it->second;
    Json json;
    if (!JsonResource::Read(path, "AnimatorController", json)) return nullptr;
    std::string error;
    auto controller = FromJson(json, &error);
    if (!controller) {
        Log::Error("AnimatorController: \"" + path + "\" is broken: " + error);
        return nullptr;
    }
    cache()[path] = controller;
    return controller;
}

// Controllers still held elsewhere live on through their shared pointers; a later Load of the same
// path builds a separate object.
void AnimatorController::ClearCache() {
    std::lock_guard lock(cacheMutex);
    cache().clear();
}

}  // namespace engine
