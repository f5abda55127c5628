/*
 * Stores keyframes sorted by time and turns a time into a value by cubic interpolation. Evaluate
 * first brings the time into the span of the keys by the wrap mode of the side it left, then finds
 * the two keys around it by binary search and passes them to EvaluateSegment. The searches in
 * Evaluate, AddKey and MoveKey need keys_ to stay sorted, so new keys enter through SetKeys or at
 * a searched position. FromJson parses into a separate list and hands it over only once every key
 * has been read.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace engine {

namespace {

// Compares times alone, so the stable sort in SetKeys leaves keys of equal time in the order
// given.
bool byTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// A tangent: a number, or "inf"/"-inf" for a step.
bool readTangent(const Json& v, float& out) {
    if (v.is_number()) {
        out = v.get<float>();
        return true;
    }
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s == "inf" || s == "Infinity" || s == "+inf") return out = kStepTangent, true;
        if (s == "-inf" || s == "-Infinity") return out = -kStepTangent, true;
    }
    return false;
}

// Tangents that are not given keep the 0 they start with. On failure the key may be half filled,
// and FromJson then drops it.
bool readKey(const Json& k, Keyframe& key) {
    if (k.is_array()) {
        if (k.size() < 2 || k.size() > 4 || !k[0].is_number() || !k[1].is_number()) return false;
        key.time = k[0].get<float>();
        key.value = k[1].get<float>();
        if (k.size() > 2 && !readTangent(k[2], key.inTangent)) return false;
        if (k.size() > 3 && !readTangent(k[3], key.outTangent)) return false;
        return true;
    }
    if (!k.is_object()) return false;
    auto t = k.find("time");
    auto v = k.find("value");
    if (t == k.end() || v == k.end() || !t->is_number() || !v->is_number()) return false;
    key.time = t->get<float>();
    key.value = v->get<float>();
    if (auto in = k.find("inTangent"); in != k.end() && !readTangent(*in, key.inTangent)) return false;
    if (auto out = k.find("outTangent"); out != k.end() && !readTangent(*out, key.outTangent)) return false;
    return true;
}

}  // namespace

WrapMode ParseWrapMode(const std::string& text, WrapMode fallback) {
    if (text == "Default") return WrapMode::Default;
    if (text == "Once" || text == "Clamp") return WrapMode::Once;
    if (text == "Loop") return WrapMode::Loop;
    if (text == "PingPong") return WrapMode::PingPong;
    if (text == "ClampForever") return WrapMode::ClampForever;
    return fallback;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Identity() { return AnimationCurve{{0, 0, 0, 1}, {1, 1, 1, 0}}; }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Points (0, 0) and (2, 4) give slope 2 for both inner tangents, which reduces the cubic to a
    // straight line. The outer tangents belong to no segment and stay 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents make the curve start and stop gently: from (0, 0) to (1, 1) the value at 0.25
    // is about 0.156, and at 0.5 it is 0.5.
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), byTime);
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, byTime);
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= Length()) return -1;
    // The old key goes first so that it does not count in the search: with times 0, 1, 2, moving
    // key 0 to 1.5 inserts into 1, 2 and returns 1. Unlike AddKey, this accepts a time already
    // taken and puts the key after it.
    keys_.erase(keys_.begin() + index);
    auto it = keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, byTime), key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float t) const {
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // The step test must come before the polynomial, where 0 times an infinite tangent would give
    // NaN at the start of the segment.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the factor dt. From (0, 0) with out tangent 3 to
    // (2, 10) with in tangent 0, t = 1 gives s = 0.5 and 0.125 * 2 * 3 + 0.5 * 10 = 5.75.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    const float span = last.time - first.time;
    if (time < first.time || time > last.time) {
        WrapMode mode = time < first.time ? preWrapMode : postWrapMode;
        // With keys from 1 to 3, time 3.5 lies 2.5 past the first key: Loop reads the curve at
        // 1.5, PingPong at 2.5. Other modes, and keys that share one time, hold the nearer end
        // value.
        if (span > 0 && mode == WrapMode::Loop) {
            time = first.time + Mathf::Repeat(time - first.time, span);
        } else if (span > 0 && mode == WrapMode::PingPong) {
            time = first.time + Mathf::PingPong(time - first.time, span);
        } else {
            return time < first.time ? first.value : last.value;
        }
    }
    // Taking the last key's own time here keeps the search below from ending at end(), which could
    // not be dereferenced as hi.
    if (time >= last.time) return last.value;
    Keyframe probe{time, 0};
    // Where two keys share a time the search passes both, so at that exact time the later one's
    // value holds and the curve jumps.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), probe, byTime);
    if (hi == keys_.begin()) return first.value;
    return EvaluateSegment(*(hi - 1), *hi, time);
}

bool AnimationCurve::FromJson(const Json& json, AnimationCurve& out, std::string* error) {
    // Clearing first means that each failure return below leaves an empty curve, whatever out held
    // before.
    out = AnimationCurve();
    const Json* keys = &json;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end()) {
            if (error) *error = "curve has no \"keys\"";
            return false;
        }
        keys = &*it;
    }
    if (!keys->is_array()) {
        if (error) *error = "curve keys are not an array";
        return false;
    }
    std::vector<Keyframe> parsed;
    for (const Json& k : *keys) {
        Keyframe key;
        if (!readKey(k, key)) {
            if (error) *error = "bad key " + k.dump();
            return false;
        }
        parsed.push_back(key);
    }
    out.SetKeys(std::move(parsed));
    if (json.is_object()) {
        out.preWrapMode = ParseWrapMode(JsonValue(json, "preWrapMode", "ClampForever"), WrapMode::ClampForever);
        out.postWrapMode = ParseWrapMode(JsonValue(json, "postWrapMode", "ClampForever"), WrapMode::ClampForever);
    }
    return true;
}

}  // namespace engine
