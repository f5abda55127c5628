/*
 * Keeps the number even when the object has no UILabel; only the text write is skipped then.
 */
#include "screens/hud/HudNumberLabel.h"

#include <string>

#include "platform/ui/UILabel.h"

void HudNumberLabel::Awake() {
    uiLabel_ = GetComponent<engine::UILabel>();
    SetValueWithUI(0);
}

void HudNumberLabel::SetValueWithUI(int value) {
    Value = value;
    if (auto* label = uiLabel_.Get()) label->SetText(std::to_string(value));
}
