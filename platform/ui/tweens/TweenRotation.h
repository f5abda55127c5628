#pragma once
// Turns an object's local rotation between two sets of Euler angles (degrees): angle by angle, or
// along the shortest arc with `quaternionLerp`.
#include "platform/tween/Tweener.h"

namespace engine {

class TweenRotation : public Tweener {
public:
    Vector3 from{};
    Vector3 to{};
    bool quaternionLerp = false;

    Quaternion Value() const { return transform()->LocalRotation(); }
    void SetValue(Quaternion q) { transform()->SetLocalRotation(q); }
    void SetStartToCurrentValue() override { from = Value().EulerAngles(); }
    void SetEndToCurrentValue() override { to = Value().EulerAngles(); }

    static TweenRotation* Begin(GameObject* go, float duration, Quaternion rotation);

protected:
    void OnUpdate(float f, bool isFinished) override;
};

}  // namespace engine
