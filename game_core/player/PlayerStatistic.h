#pragma once
// Statistics kept in the saved record: launches, purchases, basket counts, rate-us state and the
// first-launch and daily-bonus dates (invariant date text, parsed into dates when set).
#include <optional>
#include <string>

#include "game_core/DateTime.h"
#include "platform/engine/Event.h"

class PlayerStatistic {
public:
    int BasketDroppedCoins = 0;
    int OutsideDroppedCoins = 0;
    bool WasInGame = false;
    bool RateUsMissionComplete = false;
    int RateUsPopupsLevel = 0;
    int IOSNativeRateUsLastRequestedLevel = 0;

    // Raised by the setters below when a value changes.
    engine::Event<> Changed;

    int PurchaseCount() const { return purchaseCount_; }
    void SetPurchaseCount(int value);
    int LaunchNumber() const { return launchNumber_; }
    void SetLaunchNumber(int value);
    const std::string& FirstLaunchDay() const { return firstLaunchDay_; }
    void SetFirstLaunchDay(const std::string& value);
    // Empty until first needed.
    std::string BonusDaysStartDate() const { return bonusDaysStartDate_.value_or(""); }
    void SetBonusDaysStartDate(const std::string& value);

    DateTime GetLaunchDayTime() const { return launchDateTime_; }
    // Whole days (truncated) from the first launch to now.
    int GetDays() const;
    int GetCurrentDay() const { return GetDays() + 1; }
    DateTime GetBonusDaysStartDate();
    void ResetBonusDaysStartDate();

    template <class V>
    void Members(V& v) {
        v("BasketDroppedCoins", BasketDroppedCoins);
        v("OutsideDroppedCoins", OutsideDroppedCoins);
        v("PurchaseCount", purchaseCount_);
        v("FirstLaunchDay", firstLaunchDay_);
        v("BonusDaysStartDate", bonusDaysStartDate_);
        v("LaunchNumber", launchNumber_);
        v("WasInGame", WasInGame);
        v("RateUsMissionComplete", RateUsMissionComplete);
        v("RateUsPopupsLevel", RateUsPopupsLevel);
        v("IOSNativeRateUsLastRequestedLevel", IOSNativeRateUsLastRequestedLevel);
    }
    // The dates follow their texts also when these were read from a file.
    void OnDeserialized();

private:
    int purchaseCount_ = 0;
    int launchNumber_ = 0;
    std::string firstLaunchDay_;
    std::optional<std::string> bonusDaysStartDate_;
    DateTime launchDateTime_;
    DateTime bonusDaysStartDateTime_;
};
