#pragma once
// The shake meter's button works from level 1 on.
#include "screens/ILogic.h"

class ShakeWidget;

class ShakeButtonEnableLogic : public ILogic {
public:
    explicit ShakeButtonEnableLogic(ShakeWidget* widget) : widget_(widget) {}
    void Logic() override;
    void Clicked() override {}

private:
    ShakeWidget* widget_;
};
