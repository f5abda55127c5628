#pragma once
// A game button whose enabled state drives its animator ("ChargedAndWaiting" when enabled, the
// idle animation when not) and which reports its clicks.
#include "platform/engine/Event.h"
#include "popups/widgets/Button.h"

class AnimatedButton : public Tollgrove::UI::Buttons::Button {
public:
    static constexpr const char* CHARGED_AND_WAITING = "ChargedAndWaiting";

    engine::Event<> Clicked;

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value);
    void Click() override;

protected:
    void OnCreated() override;
    void OnEnable() override { Apply(isEnabled); }

private:
    void Apply(bool value);
    bool isEnabled = false;
    bool created_ = false;
};
