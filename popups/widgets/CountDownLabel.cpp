/*
 * While enabled, follows the coin timer's seconds and writes them as text; at zero it hides the
 * nearest popup found from its own object upward.
 */
#include "popups/widgets/CountDownLabel.h"

#include <string>

#include "framework/SceneObjectUtility.h"
#include "game_core/table/NextInTimer.h"
#include "platform/engine/GameObject.h"

void CountDownLabel::OnCreated() {
    Label::OnCreated();
    for (engine::Transform* t = transform(); t; t = t->Parent())
        if (auto* popup = SceneObjectUtility::GetComponentByInterface<Tollgrove::Popups::IPopup>(t->gameObject())) {
            box_ = dynamic_cast<engine::Behaviour*>(popup);
            break;
        }
}

void CountDownLabel::OnEnable() {
    refresh_ = NextInTimer::OnRefreshTime.Subscribe([this](int seconds) { RefreshTime(seconds); });
}

void CountDownLabel::RefreshTime(int seconds) {
    if (seconds == -1) {
        SetText("");
        return;
    }
    std::string digits = std::to_string(seconds);
    // Pads to two digits: 7 becomes "07" and shows as 00:07.
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    SetText("00:" + digits);
    if (seconds == 0) {
        // Unsubscribing first keeps a further tick from hiding the popup again.
        refresh_.Reset();
        if (auto* popup = dynamic_cast<Tollgrove::Popups::IPopup*>(box_.Get())) popup->Hide();
    }
}
