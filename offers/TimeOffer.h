#pragma once
// The one running time-limited offer: its countdown runs on the wall clock, also while the game
// is closed, and it is saved under the preference "TimeOffer". Times are UTC seconds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/FormatUtility.h"
#include "offers/OfferItem.h"

class TimeOffer {
public:
    using TimeFormat = FormatUtility::TimeFormat;

    explicit TimeOffer(OfferItem offer) { SetOffer(std::move(offer)); }

    const OfferItem& Offer() const { return offer; }
    // Also takes the duration and the display format from the record.
    void SetOffer(OfferItem value);
    bool Started = false;
    // UTC seconds since 1970 when the countdown started; 0 before.
    std::int64_t StartTime = 0;

    // Seconds left, never below 0 nor above the duration (a start in the future counts as now).
    int TimeLeft() const;
    std::shared_ptr<Offers::TimerData> TimerData() const;
    bool IsSupportTray() const;
    const std::string& Id() const { return offer.Id; }
    TimeFormat Format() const { return format; }

    void StartTimer();
    std::string TimeLeftString() const { return TimeLeftString(format); }
    std::string TimeLeftString(TimeFormat f) const { return FormatUtility::FormatToTime(TimeLeft(), f); }

    // The saved text; "StartTime" is ISO 8601 in UTC.
    std::string ToJson() const;
    // None for text that is not a saved time offer.
    static std::optional<TimeOffer> FromJson(const std::string& text);

    static TimeFormat FormatFor(int seconds);
    // Tests move the clock.
    inline static std::int64_t (*Now)() = nullptr;
    static std::int64_t NowUtc();

private:
    int duration = 0;
    TimeFormat format = TimeFormat::S;
    OfferItem offer;
};
