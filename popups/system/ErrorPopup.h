#pragma once
// The error box of the shop and the upgrade screen; callers set its texts before showing it.
#include "popups/system/MessagePopup.h"

class ErrorPopup : public MessagePopup {
public:
    PopupType GetPopupType() const override { return PopupType::Error; }
};
