/*
 * Declares the welcome popup; its label is assigned from outside, and the {0} in its text becomes
 * the balance on showing.
 */
#pragma once
// The tutorial's first popup: the player's coin balance.
#include "platform/engine/Object.h"
#include "screens/tutorial/TutorialPopup.h"

namespace engine {
class UILabel;
}

class TutorialCoins : public TutorialPopup {
public:
    static constexpr const char* Text = "You have {0} Coins.\nLet's Start!";

    engine::Ref<engine::UILabel> textLabel;

    PopupType GetPopupType() const override { return PopupType::TutorialCoins; }
    void Show() override;
};
