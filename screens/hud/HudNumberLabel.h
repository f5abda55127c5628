#pragma once
// An integer shown on a HUD label: the stored value and its text can differ while a count-up
// writes the text. Shows 0 from creation.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UILabel.h"

class HudNumberLabel : public engine::Behaviour {
public:
    int GetValue() const { return Value; }
    void SetValueWithoutUI(int value) { Value = value; }
    void SetValueWithUI(int value);
    engine::UILabel* UiLabel() const { return uiLabel_.Get(); }

protected:
    void Awake() override;

    int Value = 0;

private:
    engine::Ref<engine::UILabel> uiLabel_;
};
