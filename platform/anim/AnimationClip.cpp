/*
 * Holds a clip's curves and events, builds them from code or JSON, and reads them back during
 * playback. Changing curves raises version_, while changing events does not, since bindings depend
 * on the curves alone. Both ways of setting events keep events_ sorted by time, which
 * CollectEvents relies on to append in firing order. CollectEvents hands out pointers into
 * events_, so a caller must copy what it needs before the events change.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/anim/AnimatedProperty.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {
std::atomic<int> nextClipId{1};
// A player handed a huge step of a tiny looping clip fires at most this many passes of events.
constexpr long long kMaxPassesPerStep = 1000;
}  // namespace

AnimationClip::AnimationClip(std::string name, float length) : name_(std::move(name)), length_(length), id_(nextClipId++) {}

float AnimationClip::Length() const {
    // A length of 0 or less counts as unset: with keys ending at 1.5 and an event at 2.0 the
    // result is 2.0, and a clip with neither gives 0.
    if (length_ > 0) return length_;
    float end = 0;
    for (auto& c : curves_)
        if (!c.curve.Keys().empty()) end = std::max(end, c.curve.Keys().back().time);
    for (auto& e : events_) end = std::max(end, e.time);
    return end;
}

void AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& property,
                             AnimationCurve curve) {
    ++version_;
    for (auto& c : curves_)
        if (c.path == path && c.type == type && c.property == property) {
            // Replacing in place keeps the binding's index; Animator::SampleState pairs curves
            // with resolved indices by position.
            c.curve = std::move(curve);
            return;
        }
    curves_.push_back({path, type, property, std::move(curve)});
}

void AnimationClip::RemoveCurve(const std::string& path, const std::string& type, const std::string& property) {
    ++version_;
    std::erase_if(curves_, [&](const CurveBinding& c) { return c.path == path && c.type == type && c.property == property; });
}

void AnimationClip::ClearCurves() {
    ++version_;
    curves_.clear();
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // upper_bound lands after events of the same time, so with times 1, 2, 2 a new event at 2
    // becomes the fourth.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    events_ = std::move(events);
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (auto& c : curves_) {
        // Binds afresh for each curve on each call, so no binding has to be kept up to date; a
        // curve without a valid binding is skipped.
        auto binding = AnimatedProperty::Bind(root, c.path, c.type, c.property);
        if (binding.Valid()) binding.Set(c.curve.Evaluate(time));
    }
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom, bool loop, double length,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events_.empty() || to < from) return;
    // The open start lets steps join without a repeat: an event at 0.5 fires in (0, 0.5] and not
    // again in (0.5, 1].
    auto inWindow = [&](double t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
    if (!loop || length <= 0) {
        if (length > 0) to = std::min(to, length);  // a clip that doesn't loop has no events past its end
        for (auto& e : events_)
            if (inWindow(e.time)) out.push_back(&e);
        return;
    }
    // With length 2, from 3 and to 6.5 the passes are 1 to 3, so an event at 0.5 is tested at 2.5,
    // 4.5 and 6.5, and the last two fire.
    long long first = static_cast<long long>(std::floor(std::max(from, 0.0) / length));
    long long last = static_cast<long long>(std::floor(to / length));
    last = std::min(last, first + kMaxPassesPerStep);
    // Going pass by pass keeps firing order: an event at the very end of one pass comes before one
    // at 0 of the next, though both fall at the same playback time.
    for (long long pass = first; pass <= last; ++pass)
        for (auto& e : events_)
            if (e.time <= length && inWindow(pass * length + e.time)) out.push_back(&e);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AnimationClip> {
        if (error) *error = why;
        return nullptr;
    };
    if (!json.is_object()) return fail("clip is not an object");
    auto clip = std::make_shared<AnimationClip>(JsonValue(json, "name", ""), JsonValue(json, "length", 0.0f));
    clip->wrapMode = ParseWrapMode(JsonValue(json, "wrapMode", "Default"), WrapMode::Default);
    if (auto curves = json.find("curves"); curves != json.end()) {
        if (!curves->is_array()) return fail("\"curves\" is not an array");
        for (const Json& c : *curves) {
            if (!c.is_object()) return fail("a curve binding is not an object");
            AnimationCurve curve;
            std::string why;
            // "curve" wins when both are present, and either may hold an object or a bare key
            // array, as AnimationCurve::FromJson takes both.
            const Json* source = c.contains("curve") ? &c["curve"] : c.contains("keys") ? &c["keys"] : nullptr;
            if (!source) return fail("curve binding without \"keys\"");
            if (!AnimationCurve::FromJson(*source, curve, &why)) return fail(why);
            std::string property = JsonValue(c, "property", "");
            if (property.empty()) return fail("curve binding without \"property\"");
            clip->SetCurve(JsonValue(c, "path", ""), JsonValue(c, "type", "Transform"), property, std::move(curve));
        }
    }
    if (auto events = json.find("events"); events != json.end()) {
        if (!events->is_array()) return fail("\"events\" is not an array");
        for (const Json& e : *events) {
            AnimationEvent ev;
            ev.time = JsonValue(e, "time", 0.0f);
            ev.functionName = JsonValue(e, "function", "");
            if (ev.functionName.empty()) return fail("event without \"function\"");
            ev.stringParameter = JsonValue(e, "string", "");
            // An absent parameter must stay unset, or AnimationEvent::Arg would send 0 in place of
            // the string.
            if (e.contains("float")) ev.floatParameter = JsonValue(e, "float", 0.0f);
            if (e.contains("int")) ev.intParameter = JsonValue(e, "int", 0);
            clip->AddEvent(std::move(ev));
        }
    }
    return clip;
}

}  // namespace engine
