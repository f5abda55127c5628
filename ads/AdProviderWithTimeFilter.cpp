/*
 * Decides when a readiness question goes to the wrapped provider and when the last answer serves,
 * and tells the interstitial timer about each show.
 */
#include "ads/AdProviderWithTimeFilter.h"

#include "platform/engine/Time.h"

float AdProviderWithTimeFilter::Now() { return static_cast<float>(engine::Time::GameTime()); }

bool AdProviderWithTimeFilter::Cached(const std::string& placement, int callType, Check check) {
    float now = Now();
    auto key = std::make_pair(placement, callType);
    auto it = CachedAdCallsByKey.find(key);
    // An answer given at 100 s serves until just before 110 s; at 110 s the provider is asked
    // again.
    if (it != CachedAdCallsByKey.end() && now - it->second.LastTime < MIN_INTERVAL_BETWEEN_AD_CALLS) return it->second.LastResult;
    bool result = (adProvider.*check)(placement);
    CachedAdCallsByKey[key] = CachedAdCall{now, result};
    return result;
}

bool AdProviderWithTimeFilter::CanShowInterstitial(const std::string& placement) {
    // The timer is asked first, so its refusal is never stored as the provider's answer.
    if (!interstitialTimer.CanShowAd()) return false;
    return Cached(placement, 0, &IAdProvider::CanShowInterstitial);
}

void AdProviderWithTimeFilter::ForgetAnswers() {
    // At any game time from 0 on, -1000 makes the answer older than the 10 s limit.
    for (auto& [key, call] : CachedAdCallsByKey) call.LastTime = -1000;
}

void AdProviderWithTimeFilter::ShowInterstitial(const std::string& placement) {
    interstitialTimer.ShowAd();
    adProvider.ShowInterstitial(placement);
    ForgetAnswers();
}

void AdProviderWithTimeFilter::ShowRewardedVideo(const std::string& placement) {
    adProvider.ShowRewardedVideo(placement);
    ForgetAnswers();
}

void AdProviderWithTimeFilter::ShowOfferWall(const std::string& placement) {
    adProvider.ShowOfferWall(placement);
    ForgetAnswers();
}
