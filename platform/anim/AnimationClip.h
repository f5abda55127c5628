#pragma once
// A clip: curves over named properties of an object and its children, and events. Clips are
// shared assets: a curve set on a clip is seen by every player of that clip.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationEvent.h"

namespace engine {

class GameObject;

class AnimationClip {
public:
    struct CurveBinding {
        std::string path;      // child path from the animated object, "" for the object itself
        std::string type;      // component type name (AnimatedProperty)
        std::string property;  // property name
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name = "", float length = 0);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The explicit length when set, else the time of the last key or event.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }
    WrapMode wrapMode = WrapMode::Default;
    bool IsLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    // Adds the curve, or replaces the one bound to the same path, type and property.
    void SetCurve(const std::string& path, const std::string& type, const std::string& property, AnimationCurve curve);
    void RemoveCurve(const std::string& path, const std::string& type, const std::string& property);
    void ClearCurves();
    const std::vector<CurveBinding>& Curves() const { return curves_; }

    // Events stay sorted by time (stable for equal times).
    void AddEvent(AnimationEvent e);
    void SetEvents(std::vector<AnimationEvent> events);
    const std::vector<AnimationEvent>& Events() const { return events_; }

    // Unique per clip; the version rises with every curve change so players bind again.
    int Id() const { return id_; }
    unsigned Version() const { return version_; }

    // Applies every curve at `time` (already wrapped) to root and its children.
    void SampleAnimation(GameObject& root, float time) const;

    // Events whose times fall in (from, to] of playback time that runs on from 0 without
    // wrapping (each pass of a looping clip once), or in [from, to] for a fresh start.
    // `length` is the pass length the player uses. Appends in firing order.
    void CollectEvents(double from, double to, bool includeFrom, bool loop, double length,
                       std::vector<const AnimationEvent*>& out) const;

    // {"name", "length", "wrapMode", "curves": [{"path", "type", "property", "keys"|"curve"}],
    //  "events": [{"time", "function", "string", "float", "int"}]}; nullptr and a reason when broken.
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string* error = nullptr);

private:
    std::string name_;
    float length_ = 0;
    std::vector<CurveBinding> curves_;
    std::vector<AnimationEvent> events_;
    int id_;
    unsigned version_ = 1;
};

}  // namespace engine
