/*
 * Registers the float fields of the bridge components with AnimatedProperty, each as a setter and
 * getter under a type name and a property name. Register goes through the templates Field and
 * Offsets for plain members and through a table for the four colour channels. The strings are the
 * keys a clip binding has to match, so renaming a C++ member leaves them as they are.
 */
#include "popups/bridges/AnimatedBridgeProperties.h"

#include "platform/anim/AnimatedProperty.h"
#include "popups/bridges/AnimatedFillSprite.h"
#include "popups/bridges/AnimatedFillTexture.h"
#include "popups/bridges/AnimatedMaterialColor.h"
#include "popups/bridges/AnimatedOffset.h"
#include "popups/bridges/AnimatedPanelClip.h"
#include "popups/bridges/AnimatedPanelClipY.h"
#include "popups/bridges/AnimatedTextureScale.h"
#include "popups/bridges/PanelAlphaAnimation.h"
#include "popups/bridges/WidgetAlphaAnimation.h"

using engine::AnimatedProperty;

namespace {
// The member pointer is captured by value, so both lambdas stay valid after this call returns.
template <class T> void Field(const char* type, const char* property, float T::*field) {
    AnimatedProperty::Register<T>(type, property, [field](T& t, float v) { t.*field = v; },
                                  [field](const T& t) { return t.*field; });
}
// T must have float members named offsetX and offsetY.
template <class T> void Offsets(const char* type) {
    Field<T>(type, "offsetX", &T::offsetX);
    Field<T>(type, "offsetY", &T::offsetY);
}
}  // namespace

void AnimatedBridgeProperties::Register() {
    // Later calls return here, so several users may each call Register without registering twice.
    static bool done = false;
    if (done) return;
    done = true;
    Field<AnimatedFillSprite>("AnimatedFillSprite", "fillAmount", &AnimatedFillSprite::fillAmount);
    Field<AnimatedFillTexture>("AnimatedFillTexture", "fillAmount", &AnimatedFillTexture::fillAmount);
    Field<AnimatedPanelClip>("AnimatedPanelClip", "clipX", &AnimatedPanelClip::clipX);
    Field<AnimatedPanelClipY>("AnimatedPanelClipY", "clipY", &AnimatedPanelClipY::clipY);
    Field<PanelAlphaAnimation>("PanelAlphaAnimation", "alpha", &PanelAlphaAnimation::alpha);
    Field<WidgetAlphaAnimation>("WidgetAlphaAnimation", "alpha", &WidgetAlphaAnimation::alpha);
    Offsets<AnimatedOffset>("AnimatedOffset");
    Offsets<AnimatedTextureScale>("AnimatedTextureScale");
    struct Channel {
        const char* name;
        float engine::Color::*field;
    };
    for (Channel c : {Channel{"color.r", &engine::Color::r}, Channel{"color.g", &engine::Color::g},
                      Channel{"color.b", &engine::Color::b}, Channel{"color.a", &engine::Color::a}}) {
        // The lambdas capture this copy of the member pointer and not c, which ends with each
        // pass.
        auto field = c.field;
        AnimatedProperty::Register<AnimatedMaterialColor>(
            "AnimatedMaterialColor", c.name, [field](AnimatedMaterialColor& m, float v) { m.color.*field = v; },
            [field](const AnimatedMaterialColor& m) { return m.color.*field; });
    }
}
