#pragma once
// Fades the alpha of the widget or panel on the object.
#include "platform/tween/Tweener.h"

namespace engine {

class TweenAlpha : public Tweener {
public:
    float from = 1;
    float to = 1;

    float Value() const;
    void SetValue(float alpha);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

    static TweenAlpha* Begin(GameObject* go, float duration, float alpha);

protected:
    void OnUpdate(float f, bool isFinished) override { SetValue(Mathf::LerpUnclamped(from, to, f)); }
};

}  // namespace engine
