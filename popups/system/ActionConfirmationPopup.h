#pragma once
// The acknowledgement shown after a support message was sent.
#include "popups/AnimatorPopup.h"

class ActionConfirmationPopup : public AnimatorPopup {
public:
    PopupType GetPopupType() const override { return PopupType::ActionConfirmation; }
};
