#pragma once
// Turns an object about its Z axis between two angles (degrees), on the toolkit's frame clock.
#include "platform/tween/Tweener.h"

class TweenRotationZ : public engine::Tweener {
public:
    float from = 0;
    float to = 0;

    engine::Quaternion rotation() { return cachedTransform()->LocalRotation(); }
    void SetRotation(engine::Quaternion q) { cachedTransform()->SetLocalRotation(q); }

    static TweenRotationZ* Begin(engine::GameObject* go, float duration, float rot);

protected:
    void OnUpdate(float f, bool isFinished) override;

private:
    engine::Transform* cachedTransform();
    engine::Ref<engine::Transform> mTrans;
};
