#pragma once
// Animates the width of its panel's clip region (centre and height stay).
#include "platform/ui/UIPanel.h"
#include "platform/engine/Object.h"
#include "popups/bridges/AnimatedBridge.h"

class AnimatedPanelClip : public AnimatedBridge {
public:
    float clipX = 0;
    engine::Ref<engine::UIPanel> mPanel;

protected:
    void FindTarget() override;
    void Apply() override;
};
