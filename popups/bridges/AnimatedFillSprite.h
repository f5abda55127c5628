#pragma once
// Animates the fill amount of the sprite on its object.
#include "platform/ui/UISprite.h"
#include "platform/engine/Object.h"
#include "popups/bridges/AnimatedBridge.h"

class AnimatedFillSprite : public AnimatedBridge {
public:
    float fillAmount = 1;
    engine::Ref<engine::UISprite> sprite;

protected:
    void FindTarget() override;
    void Apply() override;
};
