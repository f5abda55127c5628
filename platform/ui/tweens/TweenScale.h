/*
 * Blends two scales for the shared Tweener and writes the result to the transform.
 */
#pragma once
// Scales an object's local scale from `from` to `to`.
#include "platform/tween/Tweener.h"

namespace engine {

class TweenScale : public Tweener {
public:
    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};

    Vector3 Value() const { return transform()->LocalScale(); }
    void SetValue(Vector3 v) { transform()->SetLocalScale(v); }
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

    static TweenScale* Begin(GameObject* go, float duration, Vector3 scale);

protected:
    // The factor isn't clamped here: from 1 to 2, an f of 1.1 gives 2.1.
    void OnUpdate(float f, bool isFinished) override { SetValue(from * (1.0f - f) + to * f); }
};

}  // namespace engine
