/*
 * Runs a popup's show and hide on tweens. Show activates the view and restarts them, Hide plays
 * them backwards, and OnTweenFinish, hooked up in Start, deactivates the view and reports the
 * hide.
 */
#include "popups/Popup.h"

#include "platform/engine/Time.h"

void Popup::Start() {
    for (auto& t : tweens)
        if (auto* tween = t.Get()) tween->SetOnFinished([this] { OnTweenFinish(); });
}

void Popup::Show() {
    if (!isShowing_) {
        isShowing_ = true;
        if (auto* v = view.Get()) v->SetActive(true);
        for (auto& t : tweens)
            if (auto* tween = t.Get()) {
                tween->ResetToBeginning();
                tween->PlayForward();
            }
    }
    // Set on a repeated Show too, which restarts the showTime countdown.
    startTime = static_cast<float>(engine::Time::GameTime());
}

void Popup::Update() {
    if (isShowing_ && showTime > 0 && engine::Time::GameTime() - startTime > showTime) Hide();
}

void Popup::Hide() {
    if (!isShowing_) return;
    // Cleared before finishing, because OnTweenFinish ignores calls while showing.
    isShowing_ = false;
    hidePending_ = true;
    if (tweens.empty() || !reverseTweenOnHide) {
        OnTweenFinish();
        return;
    }
    for (auto& t : tweens)
        if (auto* tween = t.Get()) tween->PlayReverse();
}

// Also the end of the show tweens, which changes nothing while showing.
void Popup::OnTweenFinish() {
    if (isShowing_ || !hidePending_) return;
    hidePending_ = false;
    if (auto* v = view.Get()) v->SetActive(false);
    OnHided();
}
