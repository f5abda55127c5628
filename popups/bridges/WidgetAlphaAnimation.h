#pragma once
// Animates the alpha of the widget on its object, every frame.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIWidget.h"

class WidgetAlphaAnimation : public engine::Behaviour {
public:
    float alpha = 1;
    engine::Ref<engine::UIWidget> widget;

protected:
    void Awake() override;
    void LateUpdate() override;
};
