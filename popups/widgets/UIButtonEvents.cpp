/*
 * The click callbacks and Update share firstClicked and timer to decide which event to raise.
 * OnEnable subscribes the virtual hooks to the same events, so subclasses hear what outside
 * listeners hear.
 */
#include "popups/widgets/UIButtonEvents.h"

#include "framework/Utiltity/EventUtility.h"
#include "platform/engine/Time.h"

namespace Tollgrove::UI::Buttons {

using Utiltity::EventUtility;

void UIButtonEvents::OnEnable() {
    // Clearing first keeps a repeated enable from subscribing the hooks twice.
    own_.Clear();
    own_ += Click.Subscribe([this] { Clicked(); });
    own_ += DoubleClick.Subscribe([this] { DoubleClicked(); });
    own_ += LongPress.Subscribe([this] { LongPressed(); });
}

void UIButtonEvents::OnClick() {
    // A second click does not restart a running window.
    if (!firstClicked) timer = 0;
    firstClicked = true;
}

void UIButtonEvents::OnDoubleClick() {
    // With the default 0.18, a double click at 0.1 s cancels the pending Click.
    if (firstClicked && timer < delayDoublePress) {
        EventUtility::Rise(DoubleClick);
        firstClicked = false;
    }
}

// One timer serves the click window and the hold; a pending click suspends the hold.
void UIButtonEvents::Update() {
    float delta = engine::Time::DeltaTime();
    if (firstClicked) {
        timer += delta;
        if (timer >= delayDoublePress) {
            EventUtility::Rise(Click);
            timer = 0;
            firstClicked = false;
        }
    }
    if (pressDown && !firstClicked) {
        timer += delta;
        if (timer >= delayLongPress) {
            EventUtility::Rise(LongPress);
            timer = 0;
            // One report per hold; another needs a new press.
            pressDown = false;
        }
    }
}

}  // namespace Tollgrove::UI::Buttons
