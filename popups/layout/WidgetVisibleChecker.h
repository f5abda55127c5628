#pragma once
// Keeps a child on exactly while the toolkit draws the widget on this object.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIWidget.h"

class WidgetVisibleChecker : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> child;

protected:
    void Awake() override { widget = GetComponent<engine::UIWidget>(); }
    void FixedUpdate() override;

private:
    engine::Ref<engine::UIWidget> widget;
};
