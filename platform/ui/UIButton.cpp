/*
 * Adds a click list and sprite names per state to the colour states of UIButtonColor. The base
 * class calls OnStateChanged at the end of SetState, which is where the sprite is swapped.
 */
#include "platform/ui/UIButton.h"

#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UISprite.h"

namespace engine {

bool UIButton::IsEnabled() const {
    if (!Enabled()) return false;
    // A button without a box collider goes by its own enabled flag alone.
    auto* box = gameObject()->GetComponent<UIBoxCollider>();
    return !box || box->Enabled();
}

void UIButton::SetIsEnabled(bool enabled) {
    if (auto* box = gameObject()->GetComponent<UIBoxCollider>())
        box->SetEnabled(enabled);
    else
        SetEnabled(enabled);
    SetState(enabled ? State::Normal : State::Disabled, false);
}

void UIButton::Start() {
    if (!IsEnabled()) SetState(State::Disabled, true);
}

void UIButton::OnClick() {
    // While one click list runs, clicks on other buttons are dropped too, since current is shared.
    if (current || !IsEnabled()) return;
    current = this;
    struct Clear {
        ~Clear() { UIButton::current = nullptr; }
    } clear;  // a throwing callback must not leave every button dead
    onClick.Execute();
}

void UIButton::OnStateChanged(State state) {
    const std::string& name = state == State::Hover ? hoverSprite
                              : state == State::Pressed ? pressedSprite
                              : state == State::Disabled ? disabledSprite
                                                         : normalSprite;
    if (name.empty()) return;
    if (auto* sprite = Target()->GetComponent<UISprite>()) sprite->SetSpriteName(name);
}

}  // namespace engine
