#pragma once
// An alpha that animation tracks drive: copied into the widget or panel on the same object after
// every frame's animation.
#include "platform/engine/Component.h"

namespace engine {

class AnimatedAlpha : public Behaviour {
public:
    AnimatedAlpha();
    float alpha = 1;

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace engine
