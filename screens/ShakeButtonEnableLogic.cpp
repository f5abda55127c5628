/*
 * Enables the shake button while the coins cover the shake amount, equality included.
 */
#include "screens/ShakeButtonEnableLogic.h"

#include "screens/ShakeWidget.h"

void ShakeButtonEnableLogic::Logic() {
    if (auto* button = widget_->Button.Get()) button->SetIsEnabled(widget_->Coins() >= widget_->ShakeAmount());
}
