/*
 * Converts between ticks, calendar dates, text and the clock. Dates pass through a day number:
 * FromParts turns year, month and day into days since 1970, shifts them to days since year 1 and
 * adds the time of day, and Civil goes the opposite way for the getters and the text form. The one
 * piece of shared state is the replaceable test clock, which UtcNow asks before the system clock.
 */
#include "game_core/DateTime.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// Ties the two day counts together: 719,162 days times TicksPerDay is exactly UnixEpochTicks.
constexpr std::int64_t kDaysFromYearOneToUnixEpoch = 719'162;
// MaxTicks is about 3.16e18 and bit 62 is worth about 4.61e18, so a valid tick count never reaches
// the flag and the mask gets it back unchanged.
constexpr std::uint64_t kUtcKind = 1ull << 62;
constexpr std::uint64_t kTickMask = kUtcKind - 1;

// A function-local static is built on first use, whatever the order in which other files
// initialise their statics. An empty function means the system clock, so setting an empty one
// restores it.
std::function<DateTime()>& testClock() {
    static std::function<DateTime()> clock;
    return clock;
}

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last: 29 February 2024 becomes day
    // 365, counted from 0, of year 2023.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146,097 days. For 1 January 1970 the sum is 4 * 146,097 + 135,080 =
    // 719,468, so the result is 0.
    return era * 146'097 + static_cast<std::int64_t>(doe) - 719'468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719'468;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const unsigned doe = static_cast<unsigned>(z - era * 146'097);
    // Leap days are taken out before dividing by 365. On the last day of an era, 146,096, this
    // gives (146,096 - 100 + 4 - 1) / 365 = 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Exactly `width` ASCII digits at text[pos].
bool digits(std::string_view text, size_t pos, size_t width, int& out) {
    // Leaves out untouched on failure. The callers ask for at most four digits, so the sum cannot
    // overflow.
    if (pos + width > text.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before daysInMonth runs, because that function indexes its table with
    // the month and would read outside it for 0 or 13.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return {};
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
    std::int64_t days = daysFromCivil(year, month, day) + kDaysFromYearOneToUnixEpoch;
    return DateTime(days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond);
}

DateTime DateTime::UtcNow() {
    if (auto& clock = testClock()) return clock();
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(UnixEpochTicks + ticks);
}

void DateTime::SetClockForTests(std::function<DateTime()> clock) { testClock() = std::move(clock); }

DateTime DateTime::AddSeconds(double seconds) const {
    double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // The limits are tested in double because casting an out-of-range double to an integer is
    // undefined. The final addition uses integers: near present dates a double moves in steps of
    // 128 ticks and would blur the result.
    double result = static_cast<double>(ticks_) + ticks;
    if (result <= 0) return DateTime(0);
    if (result >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks);
    return DateTime(ticks_ + static_cast<std::int64_t>(ticks));
}

void DateTime::Civil(int& year, int& month, int& day) const {
    civilFromDays(ticks_ / TicksPerDay - kDaysFromYearOneToUnixEpoch, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

std::string DateTime::ToTickText() const {
    auto binary = static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kUtcKind);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, binary);
    return std::string(buf, res.ptr);
}

std::optional<DateTime> DateTime::FromTickText(std::string_view text) {
    std::int64_t binary = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text must be one number, so "12a" and " 12" are both refused.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || text.empty()) return {};
    // The low 62 bits can still exceed MaxTicks; the constructor then clamps them.
    auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) & kTickMask);
    return DateTime(ticks);
}

std::string DateTime::ToInvariantText() const {
    int y, m, d;
    Civil(y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", m, d, y, Hour(), Minute(), Second());
    return buf;
}

DateTime DateTime::ParseInvariant(std::string_view text) {
    int mo, d, y, h, mi, s;
    // The length is tested first, so the fixed positions read here and below exist.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return DateTime();
    if (!digits(text, 0, 2, mo) || !digits(text, 3, 2, d) || !digits(text, 6, 4, y) || !digits(text, 11, 2, h) ||
        !digits(text, 14, 2, mi) || !digits(text, 17, 2, s))
        return DateTime();
    // A well-formed but impossible date such as 02/30/2024 also gives the smallest date, so
    // callers cannot tell a failure from a real 01/01/0001 00:00:00.
    return FromParts(y, mo, d, h, mi, s).value_or(DateTime());
}
