/*
 * Keeps an on/off value per toggle and enforces the group rule through a list of the enabled
 * toggles. Clicks and SetValue go through Set, which changes the value, switches off neighbours,
 * updates the sprite and then runs the change list. Before Start, Set only records the starting
 * state.
 */
#include "platform/ui/UIToggle.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/tweens/TweenAlpha.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace engine {

namespace {
std::vector<UIToggle*>& liveToggles() {
    static std::vector<UIToggle*> v;
    return v;
}
}  // namespace

const std::vector<UIToggle*>& UIToggle::Live() { return liveToggles(); }

UIToggle* UIToggle::GetActiveToggle(int group) {
    for (UIToggle* t : liveToggles())
        if (t->group == group && t->value_) return t;
    return nullptr;
}

void UIToggle::OnEnable() {
    UISystem::EnsureInstalled();
    if (registered_) return;
    registered_ = true;
    liveToggles().push_back(this);
}

void UIToggle::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    auto& v = liveToggles();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void UIToggle::Start() {
    if (started_) return;
    started_ = true;
    // An earlier Set may have left the value true; clearing it lets the Set below pass its "no
    // change" test, switch off neighbours and notify.
    value_ = false;
    if (startsActive)
        Set(true, true);
    else
        ShowState(false, true);
}

void UIToggle::ShowState(bool state, bool instant) {
    UIWidget* sprite = activeSprite.Get();
    if (!sprite) return;
    float alpha = state ? 1.0f : 0.0f;
    if (instant || instantTween) {
        // A fade still running would go on writing its own alpha over this one.
        if (auto* running = sprite->GetComponent<TweenAlpha>()) running->SetEnabled(false);
        sprite->SetAlpha(alpha);
        return;
    }
    // Real time lets the fade finish even while game time stands still.
    TweenAlpha::Begin(sprite->gameObject(), 0.15f, alpha)->SetClock(TweenClock::RealTime);
}

void UIToggle::Set(bool state, bool notify) {
    if (!started_) {
        startsActive = state;
        value_ = state;
        ShowState(state, true);
        return;
    }
    if (value_ == state) return;
    auto otherOn = [this] {
        return std::any_of(liveToggles().begin(), liveToggles().end(),
                           [this](UIToggle* t) { return t != this && t->group == group && t->value_; });
    };
    if (group != 0 && !state && !optionCanBeNone && !otherOn()) return;  // a group keeps one toggle on
    // The value changes before the neighbours are switched off: each of them then finds this
    // toggle on, if it is enabled, and so may go off itself.
    value_ = state;
    if (group != 0 && state) {
        // Copied: switching a neighbour off may run code that enables or disables toggles.
        auto others = liveToggles();
        for (UIToggle* t : others)
            if (t != this && t->group == group && t->value_) t->Set(false, notify);
    }
    ShowState(state, false);
    // A neighbour's list has already run by now and cleared `current`. A toggle changed from
    // inside a running list still changes, but its own list stays silent.
    if (notify && !current) {
        current = this;
        struct Clear {
            ~Clear() { UIToggle::current = nullptr; }
        } clear;
        onChange.Execute();
    }
}

void UIToggle::OnClick() {
    if (Enabled()) SetValue(!value_);
}

}  // namespace engine
