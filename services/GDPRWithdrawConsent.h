#pragma once
// Asks whether the player really withdraws consent; the settings popup acts on its OK.
#include "popups/system/DialogPopup.h"

class GDPRWithdrawConsent : public DialogPopup {
public:
    PopupType GetPopupType() const override { return PopupType::GDPRWithdrawConsent; }

    // Registers the popup's template under its kind's name.
    static void RegisterTemplate();
};
