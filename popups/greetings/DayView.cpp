/*
 * Switches the cell's looks and icons to match a reward or a state. Both updates check the value
 * before changing anything, so a throw leaves the cell as it was, and both skip objects the
 * template does not set.
 */
#include "popups/greetings/DayView.h"

#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"

void DayView::UpdateReward(const DayReward& value) {
    bool coin = value.Type == RewardType::Coin, gold = value.Type == RewardType::GoldBar,
         spin = value.Type == RewardType::Spin;
    // The kind is read from the configuration and may be a number outside the enumeration;
    // DailyBonusPopup::FillRewards catches this.
    if (!coin && !gold && !spin) throw std::out_of_range("reward");
    reward = value;
    if (auto* icon = coinsIcon.Get()) icon->SetActive(coin);
    if (auto* icon = goldBarsIcon.Get()) icon->SetActive(gold);
    if (auto* icon = spinsIcon.Get()) icon->SetActive(spin);
    if (auto* label = amountLabel.Get()) label->SetText(std::to_string(value.Amount));
}

void DayView::UpdateState(State value) {
    if (value != State::Locked && value != State::Today && value != State::Unlocked) throw std::out_of_range("state");
    state = value;
    if (auto* look = lockedState.Get()) look->SetActive(value == State::Locked);
    if (auto* look = todayState.Get()) look->SetActive(value == State::Today);
    if (auto* look = unlockedState.Get()) look->SetActive(value == State::Unlocked);
}
