#pragma once
// Animates the height of its panel's clip region (centre and width stay).
#include "platform/ui/UIPanel.h"
#include "platform/engine/Object.h"
#include "popups/bridges/AnimatedBridge.h"

class AnimatedPanelClipY : public AnimatedBridge {
public:
    float clipY = 0;
    engine::Ref<engine::UIPanel> mPanel;

protected:
    void FindTarget() override;
    void Apply() override;
};
