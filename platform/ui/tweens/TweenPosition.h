#pragma once
// Moves an object from `from` to `to` (local position, or world position with `worldSpace`).
// An anchored widget is moved through its rect, so its anchors move with it.
#include "platform/tween/Tweener.h"

namespace engine {

class UIRect;

class TweenPosition : public Tweener {
public:
    Vector3 from{};
    Vector3 to{};
    bool worldSpace = false;

    Vector3 Value() const;
    void SetValue(Vector3 v);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }

    // From where the object is now to `position` over `duration` (at once when 0 or less).
    static TweenPosition* Begin(GameObject* go, float duration, Vector3 position, bool worldSpace = false);

protected:
    void OnUpdate(float f, bool isFinished) override;
};

}  // namespace engine
