/*
 * Enables the meter's button once its coins reach one sector's amount.
 */
#include "screens/hud/ShakeButtonEnableLogic.h"

#include "screens/hud/ShakeWidget.h"

void ShakeButtonEnableLogic::Logic() {
    if (auto* button = widget_->Button.Get()) button->SetIsEnabled(widget_->Coins() >= widget_->ShakeAmount());
}
