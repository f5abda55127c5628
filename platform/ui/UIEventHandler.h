#pragma once
// Touch notifications of the UI cameras. A component receives them by deriving from this
// interface next to its engine base (class Portal : public engine::Behaviour, public engine::UIEventHandler).
// The camera calls every handler on the touched object, enabled or not (a handler that should
// ignore touches while disabled checks that itself); exceptions are logged and the touch goes on.
#include "platform/core/Math.h"

namespace engine {

class GameObject;

class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    virtual void OnHover(bool isOver) {}
    // Down (true) on the object under the touch, up (false) on the object that took the press.
    virtual void OnPress(bool pressed) {}
    // Up on the object that took the press, without a drag beyond the click threshold.
    virtual void OnClick() {}
    // After OnClick, when the previous click on the same object was within the double-click time.
    virtual void OnDoubleClick() {}
    virtual void OnSelect(bool selected) {}
    virtual void OnDragStart() {}
    // Screen pixels moved since the last drag notification.
    virtual void OnDrag(Vector2 delta) {}
    virtual void OnDragEnd() {}
    // On the object under the touch when a drag ends; `dragged` took the press.
    virtual void OnDrop(GameObject* dragged) {}
    virtual void OnScroll(float delta) {}
};

}  // namespace engine
