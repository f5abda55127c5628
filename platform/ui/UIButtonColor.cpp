/*
 * Tints the target widget to match the touch state. Events and enabling lead to SetState, which
 * sets the colour at once or starts a TweenColor, then tells subclasses through OnStateChanged.
 */
#include "platform/ui/UIButtonColor.h"

#include "platform/ui/tweens/TweenColor.h"
#include "platform/ui/UIWidget.h"

namespace engine {

GameObject* UIButtonColor::Target() const {
    GameObject* t = tweenTarget.Get();
    return t ? t : gameObject();
}

void UIButtonColor::Init() {
    // The normal colour is read once, before the first tint; a later read could take a hover or
    // pressed colour for it.
    if (initialized_) return;
    initialized_ = true;
    if (auto* w = Target()->GetComponent<UIWidget>()) defaultColor_ = w->GetColor();
}

Color UIButtonColor::DefaultColor() {
    Init();
    return defaultColor_;
}

void UIButtonColor::SetDefaultColor(Color c) {
    Init();
    defaultColor_ = c;
    if (state_ == State::Normal) SetState(State::Normal, true);
}

void UIButtonColor::SetState(State state, bool instant) {
    Init();
    state_ = state;
    Color c = state == State::Hover ? hover : state == State::Pressed ? pressed : state == State::Disabled ? disabledColor : defaultColor_;
    GameObject* target = Target();
    if (auto* widget = target->GetComponent<UIWidget>()) {
        if (instant || duration <= 0) {
            // Set directly: this also runs while objects are being switched off or torn down.
            if (auto* running = target->GetComponent<TweenColor>()) running->SetEnabled(false);
            widget->SetColor(c);
        } else {
            // Real time keeps the feedback moving while game time is frozen.
            TweenColor::Begin(target, duration, c)->SetClock(TweenClock::RealTime);
        }
    }
    OnStateChanged(state);
}

void UIButtonColor::OnEnable() {
    // The first enable does nothing unless the colour has already been read.
    if (initialized_) SetState(IsEnabled() ? State::Normal : State::Disabled, true);
}

void UIButtonColor::OnDisable() {
    if (initialized_) SetState(State::Normal, true);
}

void UIButtonColor::OnPress(bool isPressed) {
    if (!IsEnabled()) return;
    SetState(isPressed ? State::Pressed : hovered_ ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnHover(bool isOver) {
    // Noted even while pressed or disabled, so that a release can return to the hover colour.
    hovered_ = isOver;
    if (!IsEnabled() || state_ == State::Pressed) return;
    SetState(isOver ? State::Hover : State::Normal, false);
}

}  // namespace engine
