/*
 * Copies the target's text on update, writing only when it differs.
 */
#include "popups/widgets/UILabelCopy.h"

void UILabelCopy::OnUpdate() {
    UILabel::OnUpdate();
    auto* source = target.Get();
    if (source && source->Text() != Text()) SetText(source->Text());
}
