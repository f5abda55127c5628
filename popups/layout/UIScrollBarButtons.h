#pragma once
// Left and right buttons that step a scroll bar by one of its steps.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollBar.h"

class UIScrollBarButtons : public engine::Behaviour {
public:
    engine::Ref<engine::UIScrollBar> scrollBar;
    engine::Ref<engine::UIButton> leftButton;
    engine::Ref<engine::UIButton> rightButton;

    int PartsAmount() const { return partsAmount; }
    // A bar of fewer than two steps is stepped end to end.
    void SetPartsAmount(int parts);
    float PartCost() const { return partCost; }
    void Left();
    void Right();

protected:
    void Start() override;

private:
    void Step(float delta);
    float partCost = 1;
    int partsAmount = 0;
};
