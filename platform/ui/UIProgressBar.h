#pragma once
// A value from 0 to 1 shown by a foreground widget: a filled sprite or texture fills by the value,
// any other widget is cut to that part of its full size. Optional steps snap the value
// (5 steps: 0, 0.25, 0.5, 0.75, 1). The change list runs with `current` set when the value changes.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/DelegateList.h"
#include "platform/ui/UIEventHandler.h"

namespace engine {

class UIWidget;

class UIProgressBar : public Behaviour, public UIEventHandler {
public:
    UIProgressBar();
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    inline static UIProgressBar* current = nullptr;

    Ref<UIWidget> foregroundWidget;
    Ref<UIWidget> backgroundWidget;
    Ref<Transform> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;
    DelegateList onChange;

    float Value() const { return value_; }
    // Clamps and snaps; runs the change list when the value changes.
    void SetValue(float v);
    // Sets without running the change list.
    void SetValueSilently(float v);
    // Shows the current value on the widgets now.
    virtual void ForceUpdate();
    // The value a screen point stands for along the bar.
    float ScreenToValue(Vector2 screen) const;

protected:
    void Start() override;
    bool IsHorizontal() const { return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft; }
    bool IsInverted() const { return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom; }
    float Snap(float v) const;
    // The foreground's full rectangle in its parent's space, taken the first time it's needed.
    Rect FullRect();

    float value_ = 1;

private:
    bool haveFull_ = false;
    Rect full_;
};

}  // namespace engine
