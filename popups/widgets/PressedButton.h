#pragma once
// A toolkit button that runs its click list when pressed down rather than when clicked.
#include "platform/ui/UIButton.h"

class PressedButton : public engine::UIButton {
public:
    void OnClick() override {}
    void OnPress(bool pressed) override;
};
