#pragma once
// Wraps an ad provider: interstitials wait for the shared timer's interval since the last one
// was requested, readiness answers are reused for 10 s of game time, and every show forgets
// them. Everything else passes through. The filter's own AdLoaded is never raised: load news
// comes from the wrapped provider.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ads/AdTimer.h"
#include "ads/IAdProvider.h"

class AdProviderWithTimeFilter : public IAdProvider {
public:
    static constexpr float MIN_INTERVAL_BETWEEN_AD_CALLS = 10;

    struct CachedAdCall {
        float LastTime = 0;
        bool LastResult = false;
    };

    // Both must outlive the filter.
    AdProviderWithTimeFilter(IAdProvider& adProvider, AdTimer& interstitialTimer)
        : adProvider(adProvider), interstitialTimer(interstitialTimer) {}

    engine::Event<const AdClosedEventArgs&>& CloseAd() override { return adProvider.CloseAd(); }
    engine::Event<const OfferWallClosedEventArgs&>& CloseOfferWall() override { return adProvider.CloseOfferWall(); }
    engine::Event<>& AdStarted() override { return adProvider.AdStarted(); }
    engine::Event<const AdLoadedEventArgs&>& AdLoaded() override { return adLoaded; }
    engine::Event<>& Initialized() override { return adProvider.Initialized(); }
    bool IsSupported() const override { return adProvider.IsSupported(); }
    const PlacementList& Placements() const override { return adProvider.Placements(); }
    const std::string& StateMassage() const override { return adProvider.StateMassage(); }
    std::string GetPlacementState(const std::string& placement, bool rewarded) override {
        return adProvider.GetPlacementState(placement, rewarded);
    }
    bool CanShowInterstitial(const std::string& placement) override;
    bool CanShowRewardedVideo(const std::string& placement) override { return Cached(placement, 1, &IAdProvider::CanShowRewardedVideo); }
    bool CanShowOfferWall(const std::string& placement) override { return Cached(placement, 2, &IAdProvider::CanShowOfferWall); }
    void Initialize(const PlacementList& placements) override { adProvider.Initialize(placements); }
    bool IsInitialized() const override { return adProvider.IsInitialized(); }
    int InitialReward() const override { return adProvider.InitialReward(); }
    const std::string& Name() const override { return adProvider.Name(); }
    void SetName(const std::string& name) override { adProvider.SetName(name); }
    void CacheInterstitial(const std::string& placement) override { adProvider.CacheInterstitial(placement); }
    void CacheRewarded(const std::string& placement) override { adProvider.CacheRewarded(placement); }
    void UpdatePlacements(const PlacementList& placements) override { adProvider.UpdatePlacements(placements); }
    void ShowInterstitial(const std::string& placement) override;
    void ShowRewardedVideo(const std::string& placement) override;
    void ShowOfferWall(const std::string& placement) override;
    void PauseChanged(bool paused) override { adProvider.PauseChanged(paused); }
    void WithdrawConsent() override { adProvider.WithdrawConsent(); }

    IAdProvider& Wrapped() const { return adProvider; }

private:
    using Check = bool (IAdProvider::*)(const std::string&);
    bool Cached(const std::string& placement, int callType, Check check);
    void ForgetAnswers();
    static float Now();

    IAdProvider& adProvider;
    AdTimer& interstitialTimer;
    // Keyed by placement and call type (0 interstitial, 1 rewarded video, 2 offer wall), so two
    // placements can never share an answer.
    std::map<std::pair<std::string, int>, CachedAdCall> CachedAdCallsByKey;
    engine::Event<const AdLoadedEventArgs&> adLoaded;
};
