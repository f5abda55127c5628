#pragma once
// Passes the touches of the object it sits on (content with a UI box collider) to a scroll view,
// the nearest one above it unless set.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventHandler.h"

namespace engine {

class UIScrollView;

class UIDragScrollView : public Behaviour, public UIEventHandler {
public:
    Ref<UIScrollView> scrollView;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

private:
    UIScrollView* Find();
};

}  // namespace engine
