/*
 * Compares the game time since the last interstitial request with an interval from the
 * configuration, which a subscription keeps current.
 */
#include "ads/AdTimer.h"

#include <cmath>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "platform/engine/Time.h"

AdTimer::AdTimer(ITagConfigProvider& provider, std::string key) : key(std::move(key)), provider(provider) {
    ReadInterval();
    // With 3 minutes this is -180, so at game time 0 the 180 s have already passed and the first
    // interstitial need not wait.
    lastAdTime = -minIntervalBetweenAdSeconds;
    changed = provider.SubscribeChanged([this] { ReadInterval(); });
}

float AdTimer::Now() { return static_cast<float>(engine::Time::GameTime()); }

void AdTimer::ReadInterval() {
    float minutes = 0;
    try {
        if (!provider.TryGetObjectByTag(key, minutes)) minutes = 0;
    } catch (const std::exception& e) {
        Logger::LogError("The tag " + key + " is not a number of minutes: " + e.what(), LoggerGroups::ADVERTIZER);
        minutes = 0;
    }
    // A negative or non-finite interval means none.
    minIntervalBetweenAdSeconds = std::isfinite(minutes) && minutes > 0 ? minutes * 60 : 0;
}

bool AdTimer::CanShowAd() const { return Now() - lastAdTime >= minIntervalBetweenAdSeconds; }

void AdTimer::ShowAd() { lastAdTime = Now(); }
