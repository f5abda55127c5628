/*
 * Keeps the enabled flag, the toolkit button and the animation in step through Apply, which runs
 * on each change and whenever the component is enabled.
 */
#include "popups/widgets/AnimatedButton.h"

#include "framework/Utiltity/EventUtility.h"

void AnimatedButton::OnCreated() {
    if (created_) return;
    Button::OnCreated();
    if (auto* b = button.Get()) isEnabled = b->IsEnabled();
    created_ = true;
}

void AnimatedButton::SetIsEnabled(bool value) {
    // Creation reads the flag from the toolkit button, so running it later would overwrite the
    // value set here.
    if (!created_) OnCreated();
    if (value == isEnabled) return;
    isEnabled = value;
    Apply(value);
}

void AnimatedButton::Apply(bool value) {
    if (auto* b = button.Get()) b->SetIsEnabled(value);
    if (value) {
        if (auto* a = anim.Get()) a->SetTrigger(CHARGED_AND_WAITING);
    } else {
        PlayIdle();
    }
}

void AnimatedButton::Click() {
    Button::Click();
    Utiltity::EventUtility::Rise(Clicked);
}
