/*
 * A click hides the parent object; without a parent nothing happens.
 */
#include "screens/hud/CloseButton.h"

void CloseButton::OnClick() {
    if (auto* parent = transform()->Parent()) parent->gameObject()->SetActive(false);
}
