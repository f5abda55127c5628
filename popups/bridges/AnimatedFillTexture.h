#pragma once
// Animates the fill amount of the texture widget on its object.
#include "platform/ui/UITexture.h"
#include "platform/engine/Object.h"
#include "popups/bridges/AnimatedBridge.h"

class AnimatedFillTexture : public AnimatedBridge {
public:
    float fillAmount = 1;
    engine::Ref<engine::UITexture> texture;

protected:
    void FindTarget() override;
    void Apply() override;
};
