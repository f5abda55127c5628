#pragma once
// Changes the width of the widget on the object (whole units).
#include "platform/tween/Tweener.h"

namespace engine {

class TweenWidth : public Tweener {
public:
    int from = 100;
    int to = 100;

    int Value() const;
    void SetValue(int width);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

    static TweenWidth* Begin(GameObject* go, float duration, int width);

protected:
    void OnUpdate(float f, bool isFinished) override;
};

}  // namespace engine
