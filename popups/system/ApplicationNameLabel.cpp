/*
 * Formats the configured application name into the label's template once at Start, doing nothing
 * without a label or configuration.
 */
#include "popups/system/ApplicationNameLabel.h"

#include <algorithm>
#include <cctype>

#include "framework/config/Configuration.h"
#include "framework/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"

void ApplicationNameLabel::Start() {
    auto* label = GetComponent<engine::UILabel>();
    const Configuration* configuration = Configuration::Instance();
    if (!label || !configuration) return;
    // A copy, so upper-casing leaves the configuration's own name unchanged.
    std::string name = configuration->applicationNameForDialogs;
    if (toUpper)
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    label->SetText(StringFormat::Format(template_, name));
}
