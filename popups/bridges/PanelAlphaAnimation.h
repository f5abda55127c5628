#pragma once
// Animates the alpha of the panel on its object, every frame.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIPanel.h"

class PanelAlphaAnimation : public engine::Behaviour {
public:
    float alpha = 0;
    engine::Ref<engine::UIPanel> uiPanel;

protected:
    void Awake() override;
    void LateUpdate() override;
};
