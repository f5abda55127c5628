#pragma once
// The minimum game time between interstitials, read from a tag in minutes and re-read when the
// configuration changes.
#include <string>

#include "framework/config/ITagConfigProvider.h"

class AdTimer {
public:
    // The provider must outlive the timer.
    AdTimer(ITagConfigProvider& provider, std::string key);

    bool CanShowAd() const;
    // An interstitial was requested now.
    void ShowAd();
    float IntervalSeconds() const { return minIntervalBetweenAdSeconds; }
    float LastAdTime() const { return lastAdTime; }
    void Dispose() { changed.Reset(); }

private:
    void ReadInterval();
    static float Now();

    std::string key;
    ITagConfigProvider& provider;
    float lastAdTime = 0;
    float minIntervalBetweenAdSeconds = 0;
    engine::Subscription changed;
};
