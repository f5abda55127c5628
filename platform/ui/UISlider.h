#pragma once
// A progress bar the player drags: a press or drag on the slider's object (it needs a UI box
// collider) sets the value under the touch.
#include "platform/ui/UIProgressBar.h"

namespace engine {

class UISlider : public UIProgressBar {
public:
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
};

}  // namespace engine
