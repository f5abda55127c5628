#pragma once
// Turns the toolkit's press, click and double-click notifications into three events: Click (a
// single click, reported delayDoublePress late so that a double click can replace it),
// DoubleClick, and LongPress (held for delayLongPress). Timed on game time: nothing is reported
// while it is paused.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/UIEventHandler.h"

namespace Tollgrove::UI::Buttons {

class UIButtonEvents : public engine::Behaviour, public engine::UIEventHandler {
public:
    engine::Event<> Click;
    engine::Event<> DoubleClick;
    engine::Event<> LongPress;

    float delayLongPress = 1.0f;
    float delayDoublePress = 0.18f;

    void OnPress(bool state) override { pressDown = state; }
    void OnClick() override;
    void OnDoubleClick() override;

protected:
    virtual void Clicked() {}
    virtual void DoubleClicked() {}
    virtual void LongPressed() {}

    void Update() override;
    void OnEnable() override;
    void OnDisable() override { own_.Clear(); }
    void OnDestroy() override { own_.Clear(); }

private:
    bool firstClicked = false;
    float timer = 0;
    bool pressDown = false;
    engine::SubscriptionSet own_;
};

}  // namespace Tollgrove::UI::Buttons
