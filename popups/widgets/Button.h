#pragma once
// Base of the game's own buttons: the toolkit button's click runs the virtual Click, which plays
// the button's animator trigger and its sound. Subclasses add their action after the base Click.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIButton.h"

namespace Tollgrove::UI::Buttons {

class Button : public engine::Behaviour {
public:
    static constexpr const char* IDLE_TRIGGER = "Idle";

    Button();

    std::string ClickAnimation;
    std::string Sound;  // empty for none

    virtual void Click();
    // The idle trigger, unless the idle state already plays.
    void PlayIdle();

protected:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::UIButton> button;
    bool wasCreated = false;

    // The creation step, once however often it is called; overriders call it.
    virtual void OnCreated();
    void Awake() override { OnCreated(); }
};

}  // namespace Tollgrove::UI::Buttons
