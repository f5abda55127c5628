#pragma once
// Texts of counts and times for labels.
#include <string>

class FormatUtility {
public:
    enum class TimeFormat { HMS = 0, MS = 1, S = 2 };

    static int ToInt(bool value) { return value ? 1 : 0; }
    // Plain digits below 11, else digits grouped in threes with ",".
    static std::string FormatWithThousandsSeparator(long long value);
    // "01:02:05", "02:05" (whole hours dropped) or "05". A negative time shows as zero.
    // Throws std::out_of_range naming "format" for a value outside TimeFormat.
    static std::string FormatToTime(int seconds, TimeFormat format);
    // 1000 or less as it is; then whole K, M or G.
    static std::string FormatWithMetricPrefix(long long value);
};
