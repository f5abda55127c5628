#pragma once
// Small pieces shared by the animation tests: a component with an animated float, and a
// behaviour that records the messages it receives.
#include <any>
#include <string>
#include <vector>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"

namespace animtest {

class Gauge : public engine::Behaviour {
public:
    float fill = 0;
    static void RegisterProperties() {
        engine::AnimatedProperty::Register<Gauge>(
            "Gauge", "fill", [](Gauge& g, float v) { g.fill = v; }, [](const Gauge& g) { return g.fill; });
    }
};

class MessageLog : public engine::Behaviour {
public:
    struct Entry {
        std::string name;
        std::string arg;
    };
    explicit MessageLog(std::vector<std::string> names) {
        for (auto& n : names)
            OnMessage(n, [this, n](const engine::MessageArg& a) {
                const auto* s = std::any_cast<std::string>(&a);
                entries.push_back({n, s ? *s : std::string()});
            });
    }
    int Count(const std::string& name) const {
        int c = 0;
        for (auto& e : entries) c += e.name == name;
        return c;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.name);
        return out;
    }
    std::vector<Entry> entries;
};

inline engine::AnimationEvent ClipEvent(float time, std::string function, std::string arg = "") {
    engine::AnimationEvent e;
    e.time = time;
    e.functionName = std::move(function);
    e.stringParameter = std::move(arg);
    return e;
}

// A clip that moves Gauge.fill on the root from `from` to `to` over `length` seconds.
inline std::shared_ptr<engine::AnimationClip> FillClip(const std::string& name, float length, float from, float to,
                                                       engine::WrapMode wrap = engine::WrapMode::Once) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length);
    clip->SetCurve("", "Gauge", "fill", engine::AnimationCurve::Linear(0, from, length, to));
    clip->wrapMode = wrap;
    return clip;
}

}  // namespace animtest
