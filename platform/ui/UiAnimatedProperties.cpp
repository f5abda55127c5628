/*
 * Registers a setter and a getter under a type name and a property name, so that clips can drive
 * widget values as floats. The templates build on each other: a sprite registers what a widget
 * does, and a widget what alpha does. Each type is registered under its own name with its full
 * set, so a new widget type needs its own line in registerAll.
 */
#include "platform/ui/UiAnimatedProperties.h"

#include <cmath>
#include <mutex>

#include "platform/anim/AnimatedProperty.h"
#include "platform/ui/tweens/AnimatedAlpha.h"
#include "platform/ui/UIBasicSprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace engine {

namespace {

template <class T>
void alpha(const char* type) {
    AnimatedProperty::Register<T>(type, "alpha", [](T& r, float v) { r.SetAlpha(v); }, [](const T& r) { return r.Alpha(); });
}

template <class T>
void widget(const char* type) {
    alpha<T>(type);
    const char* channels[] = {"color.r", "color.g", "color.b", "color.a"};
    // The lambdas capture `i` by value because they run long after the loop has ended.
    for (int i = 0; i < 4; ++i) {
        AnimatedProperty::Register<T>(
            type, channels[i],
            [i](T& w, float v) {
                // GetColor returns a copy, so one channel is changed by reading the colour,
                // replacing that part and setting it whole. The other three channels keep their
                // values, and tracks on different channels can run together.
                Color c = w.GetColor();
                (i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a) = v;
                w.SetColor(c);
            },
            [i](const T& w) {
                Color c = w.GetColor();
                return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
            });
    }
    // Sizes are whole numbers, so the track's value is rounded to the nearest: 99.6 gives 100,
    // where a plain cast would give 99.
    AnimatedProperty::Register<T>(type, "width", [](T& w, float v) { w.SetWidth(static_cast<int>(std::lround(v))); },
                                  [](const T& w) { return static_cast<float>(w.Width()); });
    AnimatedProperty::Register<T>(type, "height", [](T& w, float v) { w.SetHeight(static_cast<int>(std::lround(v))); },
                                  [](const T& w) { return static_cast<float>(w.Height()); });
}

template <class T>
void sprite(const char* type) {
    widget<T>(type);
    AnimatedProperty::Register<T>(type, "fillAmount", [](T& s, float v) { s.SetFillAmount(v); },
                                  [](const T& s) { return s.FillAmount(); });
}

template <class T>
void bar(const char* type) {
    AnimatedProperty::Register<T>(type, "value", [](T& b, float v) { b.SetValue(v); }, [](const T& b) { return b.Value(); });
}

void registerAll() {
    alpha<UIRect>("UIRect");
    alpha<UIPanel>("UIPanel");
    // This writes a plain field; the component itself passes it on to the widget or panel in its
    // LateUpdate.
    AnimatedProperty::Register<AnimatedAlpha>("AnimatedAlpha", "alpha", [](AnimatedAlpha& a, float v) { a.alpha = v; },
                                              [](const AnimatedAlpha& a) { return a.alpha; });
    widget<UIWidget>("UIWidget");
    widget<UILabel>("UILabel");
    sprite<UIBasicSprite>("UIBasicSprite");
    sprite<UISprite>("UISprite");
    sprite<UITexture>("UITexture");
    bar<UIProgressBar>("UIProgressBar");
    bar<UISlider>("UISlider");
}

}  // namespace

void UiAnimatedProperties::Register() {
    static std::once_flag once;
    // Threads that arrive during the first call wait until it has finished, so none returns before
    // the properties are registered.
    std::call_once(once, registerAll);
}

}  // namespace engine
