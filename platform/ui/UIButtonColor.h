#pragma once
// Colour states of a touchable widget: normal, hover, pressed and disabled colours tweened onto
// the widget of `tweenTarget` (the object itself when unset). The normal colour is the widget's
// colour when the component first looks at it.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIEventHandler.h"

namespace engine {

class UIButtonColor : public Behaviour, public UIEventHandler {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    Ref<GameObject> tweenTarget;
    Color hover{0.88f, 0.88f, 0.88f, 1};
    Color pressed{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    float duration = 0.2f;  // real seconds

    Color DefaultColor();
    void SetDefaultColor(Color c);
    State GetState() const { return state_; }
    void SetState(State state, bool instant);
    virtual bool IsEnabled() const { return Enabled(); }

    void OnPress(bool isPressed) override;
    void OnHover(bool isOver) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnStateChanged(State state) {}
    GameObject* Target() const;

private:
    void Init();
    bool initialized_ = false;
    bool hovered_ = false;
    Color defaultColor_ = Color::white();
    State state_ = State::Normal;
};

}  // namespace engine
