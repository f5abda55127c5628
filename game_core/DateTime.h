#pragma once
// A UTC point in time counted in 100-nanosecond ticks since 00:00:00 on 1 January of year 1
// (proleptic Gregorian), the form the saved record keeps its dates in. Text forms are built with
// plain digit arithmetic, so they are the same whatever the process locale.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 31 Dec 9999 23:59:59.9999999

    constexpr DateTime() = default;  // the smallest date
    explicit constexpr DateTime(std::int64_t ticks) : ticks_(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks) {}
    // Out-of-range parts give an empty result.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The wall clock, unless a test has set a clock of its own.
    static DateTime UtcNow();
    static void SetClockForTests(std::function<DateTime()> clock);

    std::int64_t Ticks() const { return ticks_; }
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    // This time minus the other, in seconds (negative when the other is later).
    double SecondsSince(DateTime other) const {
        return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(TicksPerSecond);
    }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ % TicksPerDay / (TicksPerSecond * 3600)); }
    int Minute() const { return static_cast<int>(ticks_ % (TicksPerSecond * 3600) / (TicksPerSecond * 60)); }
    int Second() const { return static_cast<int>(ticks_ % (TicksPerSecond * 60) / TicksPerSecond); }

    // The decimal text of the 64-bit binary form: the ticks with bit 62 set, marking UTC.
    std::string ToTickText() const;
    // Takes the low 62 bits of the decimal number as the ticks; empty for text that is no number.
    static std::optional<DateTime> FromTickText(std::string_view text);

    // MM/dd/yyyy HH:mm:ss.
    std::string ToInvariantText() const;
    // The same fixed pattern; the smallest date for text that does not fit it.
    static DateTime ParseInvariant(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

private:
    void Civil(int& year, int& month, int& day) const;

    std::int64_t ticks_ = 0;
};
