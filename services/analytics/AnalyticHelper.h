#pragma once
// Milestone events from three counters: launches, objects collected, days since the first launch.
#include <string>

#include "services/analytics/AdvertisingNetwork.h"

class AnalyticHelper {
public:
    // "app_open", "2_times_play" ... "total_time_30_plus"; launches 5 to 9 (and below 1) send none.
    static void SendLaunchNumberAnalytic(int launchNumber);
    // Conversion events at exactly 1, 10, 30 and 100 collected objects.
    static void SendCoinDroppedAnalytic(int value);
    // Conversion events for the whole days since the first launch; day 0 sends none.
    static void SendActiveOnDayAnalytic(int day);
    // Exact, case-sensitive network names; anything else is None.
    static AdvertisingNetwork Convert(const std::string& value);
};
