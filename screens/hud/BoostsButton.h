#pragma once
// The HUD's boosts button: opens the boosts popup; usable in rooms only.
#include "popups/widgets/Button.h"

class BoostsButton : public Tollgrove::UI::Buttons::Button {
public:
    void Click() override;

protected:
    void OnEnable() override { Refresh(); }
    // The room's scene becomes the active one after its HUD was built: look again then.
    void Start() override { Refresh(); }

private:
    void Refresh();
};
