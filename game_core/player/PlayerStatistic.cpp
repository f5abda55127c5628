/*
 * Changes the saved statistics, raising Changed only when a value differs, and counts days from
 * the stored dates. Each date exists as text for the file and parsed for use; the date setters and
 * OnDeserialized keep the two in step.
 */
#include "game_core/player/PlayerStatistic.h"

#include <cmath>

void PlayerStatistic::SetPurchaseCount(int value) {
    if (value == purchaseCount_) return;
    purchaseCount_ = value;
    Changed.Raise();
}

void PlayerStatistic::SetLaunchNumber(int value) {
    if (value == launchNumber_) return;
    launchNumber_ = value;
    Changed.Raise();
}

void PlayerStatistic::SetFirstLaunchDay(const std::string& value) {
    if (value == firstLaunchDay_) return;
    firstLaunchDay_ = value;
    launchDateTime_ = DateTime::ParseInvariant(value);
    Changed.Raise();
}

void PlayerStatistic::SetBonusDaysStartDate(const std::string& value) {
    // A date that was never set equals no text, so the first call stores even an empty one.
    if (bonusDaysStartDate_ && value == *bonusDaysStartDate_) return;
    bonusDaysStartDate_ = value;
    bonusDaysStartDateTime_ = DateTime::ParseInvariant(value);
    Changed.Raise();
}

void PlayerStatistic::OnDeserialized() {
    launchDateTime_ = DateTime::ParseInvariant(firstLaunchDay_);
    bonusDaysStartDateTime_ = bonusDaysStartDate_ ? DateTime::ParseInvariant(*bonusDaysStartDate_) : DateTime();
}

// 36 hours after the first launch the quotient is 1.5, cut to 1, and GetCurrentDay gives 2.
int PlayerStatistic::GetDays() const {
    return static_cast<int>(std::trunc(DateTime::UtcNow().SecondsSince(launchDateTime_) / 86'400.0));
}

// The first call without a date sets it to now, which also raises Changed.
DateTime PlayerStatistic::GetBonusDaysStartDate() {
    if (BonusDaysStartDate().empty()) ResetBonusDaysStartDate();
    return bonusDaysStartDateTime_;
}

void PlayerStatistic::ResetBonusDaysStartDate() { SetBonusDaysStartDate(DateTime::UtcNow().ToInvariantText()); }
