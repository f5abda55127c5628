/*
 * Runs the countdown icon for one offer at a time. The view registers itself with the offers
 * manager on Awake(); Show() then copies the offer and starts a routine that refreshes the label
 * each second. The icon ends either by a tap or by running out, and in both cases it hides first
 * and then raises its event.
 */
#include "offers/TimerView.h"

#include "offers/OffersManager.h"

void TimerView::Awake() {
    if (OffersManager* offers = OffersManager::Instance()) offers->SetTimerIcon(this);
}

void TimerView::Start() {
    if (auto* button = timerButton.Get()) button->onClick.Set([this] { Clicked(); });
}

void TimerView::OnDestroy() {
    OffersManager* offers = OffersManager::Instance();
    // Clears the manager's icon only if it is still this one, so a view registered later is kept.
    if (offers && offers->TimerIcon() == this) offers->SetTimerIcon(nullptr);
}

void TimerView::Show(const TimeOffer& offer) {
    gameObject()->SetActive(true);
    timeOffer = offer;
    isShown = true;
    // The icon's first pose.
    if (engine::Animation* animation = animationComponent.Get())
        if (const auto& clip = animation->Clip()) clip->SampleAnimation(*animation->gameObject(), 0);
    // Ends the loop of an earlier Show(), or two loops would write to the label.
    StopAllRoutines();
    StartRoutine(LabelRoutine());
}

void TimerView::Hide() {
    if (engine::Animation* animation = animationComponent.Get()) animation->Stop();
    StopAllRoutines();
    gameObject()->SetActive(false);
    isShown = false;
}

void TimerView::Clicked() {
    // Hidden before the event, so a handler that shows the icon again is not undone.
    Hide();
    ButtonClick.Raise();
}

engine::Routine TimerView::LabelRoutine() {
    bool played = false;
    while (timeOffer) {
        int left = timeOffer->TimeLeft();
        if (left <= 0) {
            Hide();
            TimerFinished.Raise();
            co_return;
        }
        engine::Animation* animation = animationComponent.Get();
        const auto clip = animation ? animation->Clip() : nullptr;
        // The clip is joined so that both end together: a 10 second clip starts at 0 with 10
        // seconds left, but at 6 when the icon appears with 4 left.
        if (!played && clip && clip->Length() >= static_cast<float>(left)) {
            played = true;
            animation->Play();
            for (engine::AnimationState* state : animation->States())
                if (state->Clip() == clip) state->SetTime(clip->Length() - static_cast<float>(left));
        }
        if (auto* label = timerLabel.Get()) label->SetText(FormatUtility::FormatToTime(left, timeOffer->Format()));
        co_await engine::WaitForSeconds(1);
    }
}
