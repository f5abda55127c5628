#pragma once
// Changes the colour of the widget on the object.
#include "platform/tween/Tweener.h"

namespace engine {

class TweenColor : public Tweener {
public:
    Color from = Color::white();
    Color to = Color::white();

    Color Value() const;
    void SetValue(Color c);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

    static TweenColor* Begin(GameObject* go, float duration, Color color);

protected:
    void OnUpdate(float f, bool isFinished) override { SetValue(from + (to - from) * f); }
};

}  // namespace engine
