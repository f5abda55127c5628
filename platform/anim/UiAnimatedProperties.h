#pragma once
// The widget toolkit's properties that clips drive, registered with AnimatedProperty on first use:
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
