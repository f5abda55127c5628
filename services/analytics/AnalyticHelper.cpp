/*
 * Turns a launch count, a collected-object count and a day number into fixed event names and
 * passes them to Analytic. No state is kept here: launch events go through SendEvent on each call,
 * while coin and day events go through SendConversionEvent, which remembers the names already
 * sent.
 */
#include "services/analytics/AnalyticHelper.h"

#include "services/analytics/Analytic.h"

void AnalyticHelper::SendLaunchNumberAnalytic(int launchNumber) {
    const char* name = nullptr;
    switch (launchNumber) {
        case 1: name = "app_open"; break;
        case 2: name = "2_times_play"; break;
        case 3: name = "3_times_play"; break;
        case 4: name = "4_times_play"; break;
        // Tested from the highest bound down, so 35 stops at total_time_30_plus and 25 at
        // total_time_20_plus.
        default:
            // No milestone between the 4th and the 10th launch.
            if (launchNumber >= 30) name = "total_time_30_plus";
            else if (launchNumber >= 20) name = "total_time_20_plus";
            else if (launchNumber >= 10) name = "total_time_10_plus";
    }
    if (name) Analytic::SendEvent(name);
}

void AnalyticHelper::SendCoinDroppedAnalytic(int value) {
    if (value == 1 || value == 10 || value == 30 || value == 100)
        Analytic::SendConversionEvent("coin_dropped_" + std::to_string(value));
}

void AnalyticHelper::SendActiveOnDayAnalytic(int day) {
    if (day <= 0) return;
    if (day <= 7) Analytic::SendConversionEvent("one_coin_dropped_on_day_" + std::to_string(day));
    // The day thresholds add up: day 7 sends the one_coin event, the 1-day and the 7-days event;
    // day 40 sends the three active events only.
    Analytic::SendConversionEvent("active_more_than_1_day");
    if (day >= 7) Analytic::SendConversionEvent("active_more_than_7_days");
    if (day >= 30) Analytic::SendConversionEvent("active_more_than_30_days");
}

AdvertisingNetwork AnalyticHelper::Convert(const std::string& value) {
    if (value == "AppLovin") return AdvertisingNetwork::AppLovin;
    if (value == "Chartboost") return AdvertisingNetwork::Chartboost;
    if (value == "Vungle") return AdvertisingNetwork::Vungle;
    if (value == "AdMob") return AdvertisingNetwork::AdMob;
    return AdvertisingNetwork::None;
}
