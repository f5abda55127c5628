/*
 * Writes the header and message texts, skipping a label that is not set.
 */
#include "popups/system/MessagePopup.h"

#include "platform/ui/UILabel.h"

void MessagePopup::SetHeader(const std::string& text) {
    if (auto* label = HeaderLabel.Get()) label->SetText(text);
}

void MessagePopup::SetMessage(const std::string& text) {
    if (auto* label = MessageLabel.Get()) label->SetText(text);
}
