#pragma once
// The debug buttons: once debug mode is unlocked, a small overlay window opens the cheat panel,
// and the cheat panel's frame-rate switch shows or hides the frame-rate counter.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class CheatPanelController : public engine::Behaviour {
public:
    void EnableButtons(bool enabled) { buttonsEnabled = enabled; }
    bool ButtonsEnabled() const { return buttonsEnabled; }
    bool FpsCounterShown() const { return fpsCounter; }
    void CheatPanelButton_OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Draw();
    bool buttonsEnabled = false;
    bool fpsCounter = false;
    engine::SubscriptionSet subscriptions;
    int overlay_ = 0;
};
