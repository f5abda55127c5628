#pragma once
// A message box with a header and a message; its kinds are MessageDefault and ErrorPopup.
#include <string>

#include "platform/engine/Object.h"
#include "popups/AnimatorPopup.h"

#include "platform/ui/UILabel.h"

class MessagePopup : public AnimatorPopup {
public:
    engine::Ref<engine::UILabel> HeaderLabel;
    engine::Ref<engine::UILabel> MessageLabel;

    void SetHeader(const std::string& text);
    void SetMessage(const std::string& text);
};
