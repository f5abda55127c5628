#pragma once
// The device's back key: closes the topmost thing on screen, or asks whether to leave when
// nothing is open. The store's purchase sheet and a playing ad, drawn over everything, take it first. An offer view stands above the popups; a screen with its own way back (the
// wheel's close) answers in place of the leave question.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class ESCHandler : public engine::Behaviour {
public:
    enum class Layer { OverPopups, UnderPopups };
    // While `owner` lives and is enabled, `take` is asked for the key at its layer, the latest
    // first; it answers true when it took the key.
    static void AddTarget(engine::Behaviour* owner, Layer layer, std::function<bool()> take);
    static void RemoveTarget(engine::Behaviour* owner);

protected:
    void Update() override;

private:
    struct Target {
        engine::Ref<engine::Behaviour> owner;
        Layer layer;
        std::function<bool()> take;
    };
    static void Press();
    static bool Offer(Layer layer);
    inline static std::vector<Target> targets_;
};
