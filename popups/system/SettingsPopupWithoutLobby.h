#pragma once
// The settings popup for a game flow without lobbies: the same popup, without the lobby button.
#include "popups/system/SettingsPopup.h"

class SettingsPopupWithoutLobby : public SettingsPopup {
public:
    PopupType GetPopupType() const override { return PopupType::SettingsWithoutLobby; }
};
