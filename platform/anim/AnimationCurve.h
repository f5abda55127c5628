#pragma once
// Keyed float curve with Hermite segments, as the animation clips and tweens of the game use.
// Between keys k0 and k1 (dt = t1 - t0, s = (t - t0) / dt):
//   value = h00(s) v0 + h10(s) dt out0 + h01(s) v1 + h11(s) dt in1
// An infinite tangent on either side of a segment makes it a step that holds v0.
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/data/Json.h"

namespace engine {

// What a curve (or a clip) does outside its keys.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

// An aggregate: Keyframe{t, v}, Keyframe{t, v, in, out} or Keyframe(t, v, in, out).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

inline constexpr float kStepTangent = std::numeric_limits<float>::infinity();

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // (0,0) to (1,1) with unit tangents: gives back its input on 0..1 (the tweens' default shape).
    static AnimationCurve Identity();
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    // Replaces every key (kept sorted by time).
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(keys_.size()); }
    bool Empty() const { return keys_.empty(); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<size_t>(index)); }
    // Inserts a key; returns its index, or -1 when a key already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // Replaces key `index`; returns the key's index after re-sorting (-1 for a bad index).
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    // Time span of the keys (0 for fewer than two).
    float Duration() const { return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time; }

    // Reads {"keys": [[t, v, in, out] | {"time","value","inTangent","outTangent"}...],
    // "preWrapMode", "postWrapMode"} or a bare key array. Tangents may be "inf" for steps.
    // Bad input gives an empty curve and false with a reason in error.
    static bool FromJson(const Json& json, AnimationCurve& out, std::string* error = nullptr);

private:
    float EvaluateSegment(const Keyframe& a, const Keyframe& b, float t) const;
    std::vector<Keyframe> keys_;
};

WrapMode ParseWrapMode(const std::string& text, WrapMode fallback);

}  // namespace engine
