#pragma once
// Scrolls the content below a clipping panel (on the same object) by dragging: the object moves
// and the panel's clip offset moves back, so the region stays put and the content slides. After
// a release the content glides on (`currentMomentum` is the distance still to glide, in local
// units) and springs back inside the region when it left it. Touches reach it through
// UIDragScrollView components on the touchable content. Runs on real time.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {

class UIPanel;
class UIProgressBar;

class UIScrollView : public Behaviour {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float momentumAmount = 35;
    float scrollWheelFactor = 40;  // local units per wheel step
    Ref<UIProgressBar> horizontalScrollBar;
    Ref<UIProgressBar> verticalScrollBar;  // value 0 shows the top
    Vector3 currentMomentum{};

    Event<> onDragStarted;
    Event<> onDragFinished;
    Event<> onStoppedMoving;

    UIPanel* Panel() const;
    bool IsDragging() const { return dragging_; }
    // Bounds of the content in the panel's space.
    Bounds GetBounds() const;
    bool ShouldMove() const;

    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);
    // Moves the content by a local offset (the clip region stays).
    void MoveRelative(Vector3 offset);
    // Brings the content back inside the region, at once or with a spring; whether it had left.
    bool RestrictWithinBounds(bool instant);
    // Places the content: 0 shows its left (top) end, 1 its right (bottom) end.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    void ResetPosition();
    void UpdateScrollbars();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void OnScrollBarChanged();
    void BindBars();
    Ref<UIProgressBar> boundH_, boundV_;
    int boundHId_ = 0, boundVId_ = 0;
    Vector3 FilterAxes(Vector3 v) const;
    bool pressed_ = false;
    bool dragging_ = false;
    bool moving_ = false;
    bool updatingBars_ = false;
    Vector2 lastScreen_{};
};

}  // namespace engine
