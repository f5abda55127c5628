#pragma once
// What the out-of-coins and out-of-gold-bars popups share: a shop button, and a video button
// that enters the popup's offer location, with an enabled or disabled look by whether an offer
// can be shown now (the button itself answers in both cases).
#include "offers/ScenarioLocation.h"
#include "popups/AnimatorPopup.h"

class OutOfCurrencyPopup : public AnimatorPopup {
public:
    // Set in the template.
    engine::Ref<engine::UIButton> ShopButton;
    engine::Ref<engine::UIButton> VideoButton;
    engine::Ref<engine::GameObject> videoButtonEnabled;
    engine::Ref<engine::GameObject> videoButtonDisabled;

    void Show() override;
    // The shop once this popup has hidden.
    void OnClickShop();
    // Hides, then enters the offer location.
    void OnClickVideo();

protected:
    virtual ScenarioLocation Location() const = 0;
    void OnCreated() override;
};
