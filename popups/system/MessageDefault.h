#pragma once
// The message box with an OK button: warnings of the popup manager and the services' messages.
#include "popups/system/MessagePopup.h"

class MessageDefault : public MessagePopup {
public:
    engine::Ref<engine::UIButton> ButtonOK;

    PopupType GetPopupType() const override { return PopupType::MessageDefault; }

protected:
    void OnCreated() override;
};
