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
    if (offers && offers->TimerIcon() == this) offers->SetTimerIcon(nullptr);
}

void TimerView::Show(const TimeOffer& offer) {
    gameObject()->SetActive(true);
    timeOffer = offer;
    isShown = true;
    StopAllRoutines();
    StartRoutine(LabelRoutine());
}

void TimerView::Hide() {
    StopAllRoutines();
    gameObject()->SetActive(false);
    isShown = false;
}

void TimerView::Clicked() {
    Hide();
    ButtonClick.Raise();
}

engine::Routine TimerView::LabelRoutine() {
    while (timeOffer) {
        int left = timeOffer->TimeLeft();
        if (left <= 0) {
            Hide();
            TimerFinished.Raise();
            co_return;
        }
        if (auto* label = timerLabel.Get()) label->SetText(FormatUtility::FormatToTime(left, timeOffer->Format()));
        co_await engine::WaitForSeconds(1);
    }
}
