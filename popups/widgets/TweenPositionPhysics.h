#pragma once
// Moves a rigid body along a straight line in the physics step (an anchored widget is moved
// through its rect instead, so its anchors follow).
#include "platform/core/Math.h"
#include "popups/widgets/PhysicsTweener.h"

namespace engine {
class Transform;
class UIRect;
}  // namespace engine

class TweenPositionPhysics : public PhysicsTweener {
public:
    engine::Vector3 from{};
    engine::Vector3 to{};
    bool worldSpace = false;

    engine::Vector3 value();
    void SetValue(engine::Vector3 v);
    engine::Vector3 position() { return value(); }
    void SetPosition(engine::Vector3 v) { SetValue(v); }
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }

protected:
    void Awake() override;
    void OnUpdate(float f, bool isFinished) override { SetValue(from * (1.0f - f) + to * f); }

private:
    engine::Transform* cachedTransform();
    engine::Ref<engine::Transform> mTrans;
    engine::Ref<engine::UIRect> mRect;
};
