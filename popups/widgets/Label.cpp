/*
 * Finds the toolkit label once and starts it at 0. Text equal to what is shown, or meant for a
 * missing label, is dropped.
 */
#include "popups/widgets/Label.h"

#include "platform/engine/GameObject.h"

void Label::OnCreated() {
    if (!cached) CacheComponents();
}

void Label::CacheComponents() {
    uiLabel = GetComponent<engine::UILabel>();
    Value = 0;
    SetText("0");
    cached = true;
}

void Label::SetValueWithUI(int value) {
    Value = value;
    SetText(std::to_string(value));
}

void Label::SetText(const std::string& text) {
    auto* label = uiLabel.Get();
    if (label && label->Text() != text) label->SetText(text);
}
