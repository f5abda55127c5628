#pragma once
// A bar drawn by the width of a sprite: the value 0..1 runs its width from `minXScale` to
// `maxXScale`.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/UISprite.h"

class UIHorizontallyScaleScrollBar : public engine::Behaviour {
public:
    float minXScale = 0;
    float maxXScale = 0;
    engine::Ref<engine::UISprite> target;

    float Value() const { return value; }
    // Kept as given; the width takes it clamped to 0..1.
    void SetValue(float v);

private:
    float value = 0;
};
