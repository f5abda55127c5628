#pragma once
// Changes the fill amount of the sprite or texture widget on the object.
#include "platform/tween/Tweener.h"

namespace engine {

class TweenFill : public Tweener {
public:
    float from = 1;
    float to = 1;

    float Value() const;
    void SetValue(float amount);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

    static TweenFill* Begin(GameObject* go, float duration, float amount);

protected:
    void OnUpdate(float f, bool isFinished) override { SetValue(Mathf::LerpUnclamped(from, to, f)); }
};

}  // namespace engine
