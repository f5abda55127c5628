/*
 * Turns counts and seconds into short label texts, using integer arithmetic throughout, so
 * fractions are cut off and not rounded.
 */
#include "framework/FormatUtility.h"

#include <stdexcept>

#include "framework/StringFormat.h"

std::string FormatUtility::FormatWithThousandsSeparator(long long value) {
    std::string digits = std::to_string(value);
    // Negative values leave here too, so the grouping below never meets a minus sign.
    if (value < 11) return digits;
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 has 6 left at i =
        // 1 and 3 left at i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string FormatUtility::FormatToTime(int seconds, TimeFormat format) {
    // An expired timer can hand in a negative count; "-1:-2" helps nobody.
    int s = seconds < 0 ? 0 : seconds;
    switch (format) {
        case TimeFormat::HMS: return StringFormat::Format("{0:D2}:{1:D2}:{2:D2}", s / 3600, s % 3600 / 60, s % 60);
        case TimeFormat::MS: return StringFormat::Format("{0:D2}:{1:D2}", s % 3600 / 60, s % 60);
        case TimeFormat::S: return StringFormat::Format("{0:D2}", s % 60);
    }
    throw std::out_of_range("format");
}

std::string FormatUtility::FormatWithMetricPrefix(long long value) {
    if (value <= 1000) return std::to_string(value);
    // The upper bounds are inclusive: 1999 gives 1K, 1000000 gives 1000K and 1000001 gives 1M.
    if (value <= 1000000) return std::to_string(value / 1000) + "K";
    if (value <= 1000000000) return std::to_string(value / 1000000) + "M";
    return std::to_string(value / 1000000000) + "G";
}
