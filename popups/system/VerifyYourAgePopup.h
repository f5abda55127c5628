#pragma once
// The age question asked before the consent gate lets the game start.
#include "popups/system/DialogPopup.h"

class VerifyYourAgePopup : public DialogPopup {
public:
    PopupType GetPopupType() const override { return PopupType::VerifyYourAge; }
};
