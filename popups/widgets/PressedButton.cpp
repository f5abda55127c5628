/*
 * Runs the click list on press; current blocks nested presses.
 */
#include "popups/widgets/PressedButton.h"

void PressedButton::OnPress(bool pressed) {
    UIButton::OnPress(pressed);
    if (!pressed || current != nullptr || !IsEnabled()) return;
    current = this;
    onClick.Execute();
    current = nullptr;
}
