#pragma once
// A scroll bar: the foreground is the thumb, `barSize` of the background long, placed by the value
// (vertical bars run top to bottom by default: 0 is the top). Touching the bar moves the thumb's
// middle to the touch; dragging follows it.
#include "platform/ui/UIProgressBar.h"

namespace engine {

class UIScrollBar : public UIProgressBar {
public:
    UIScrollBar() { value_ = 0; }

    float BarSize() const { return barSize_; }
    void SetBarSize(float size);
    void ForceUpdate() override;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

private:
    float TouchValue() const;
    float barSize_ = 1;
};

}  // namespace engine
