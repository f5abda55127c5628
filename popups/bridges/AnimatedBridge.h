#pragma once
// The base of the components that carry one field the object's clips animate into a widget, panel
// or material: the value goes over once when enabled, then after every frame's animation, and only
// while the target exists.
#include "platform/engine/Component.h"

class AnimatedBridge : public engine::Behaviour {
protected:
    void OnEnable() override;
    void LateUpdate() override;
    // Takes the target from the object, where the bridge finds it itself.
    virtual void FindTarget() {}
    virtual void Apply() = 0;
};
