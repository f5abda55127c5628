#pragma once
// The widget toolkit's properties that clips drive, registered with AnimatedProperty when the first
// widget, panel, alpha or bar is made (once; later calls do nothing):
//   UIRect, UIPanel, AnimatedAlpha   alpha
//   UIWidget, UILabel                alpha, color.r/g/b/a, width, height
//   UIBasicSprite, UISprite, UITexture   the widget's, and fillAmount
//   UIProgressBar, UISlider          value
namespace engine {

class UiAnimatedProperties {
public:
    static void Register();
};

}  // namespace engine
