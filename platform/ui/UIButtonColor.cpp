#include "platform/ui/UIButtonColor.h"

#include "platform/ui/TweenColor.h"
#include "platform/ui/UIWidget.h"

namespace engine {

GameObject* UIButtonColor::Target() const {
    GameObject* t = tweenTarget.Get();
    return t ? t : gameObject();
}

void UIButtonColor::Init() {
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
    if (Target()->GetComponent<UIWidget>()) {
        auto* tween = TweenColor::Begin(Target(), instant ? 0.0f : duration, c);
        tween->SetClock(TweenClock::RealTime);
    }
    OnStateChanged(state);
}

void UIButtonColor::OnEnable() {
    if (initialized_) SetState(IsEnabled() ? State::Normal : State::Disabled, true);
}

void UIButtonColor::OnDisable() {
    if (initialized_ && Target()->ActiveInHierarchy()) SetState(State::Normal, true);
}

void UIButtonColor::OnPress(bool isPressed) {
    if (!IsEnabled()) return;
    SetState(isPressed ? State::Pressed : hovered_ ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnHover(bool isOver) {
    hovered_ = isOver;
    if (!IsEnabled() || state_ == State::Pressed) return;
    SetState(isOver ? State::Hover : State::Normal, false);
}

}  // namespace engine
