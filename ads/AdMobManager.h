#pragma once
// The ad provider over the mobile ads SDK with mediation: one interstitial per placement and the
// one rewarded video. SDK callbacks arrive on the SDK's thread and are handled on the main thread
// (through the dispatcher), in arrival order. A failed load is retried after 60 s of game time,
// or on the first frame with network when offline.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ads/IAdProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/AdsInterstitial.h"

class AdMobManager : public IAdProvider {
public:
    static constexpr float RELOAD_AD_TIMEOUT = 60;

    // The host runs the reload routines (the offers manager).
    explicit AdMobManager(engine::Behaviour* host);
    ~AdMobManager() override;

    // Sound around an ad; the audio layer sets them.
    inline static std::function<void()> PauseSound;
    inline static std::function<void()> RestoreSound;

    engine::Event<const AdClosedEventArgs&>& CloseAd() override { return closeAd; }
    engine::Event<const OfferWallClosedEventArgs&>& CloseOfferWall() override { return closeOfferWall; }
    engine::Event<>& AdStarted() override { return adStarted; }
    engine::Event<const AdLoadedEventArgs&>& AdLoaded() override { return adLoaded; }
    engine::Event<>& Initialized() override { return initialized; }
    bool IsSupported() const override;
    const PlacementList& Placements() const override { return placements; }
    const std::string& StateMassage() const override { return stateMassage; }
    std::string GetPlacementState(const std::string& placement, bool rewarded) override;
    bool CanShowInterstitial(const std::string& placement) override;
    bool CanShowRewardedVideo(const std::string& placement) override;
    bool CanShowOfferWall(const std::string&) override { return false; }
    void Initialize(const PlacementList& placements) override;
    bool IsInitialized() const override { return isInitialized; }
    int InitialReward() const override { return 0; }
    const std::string& Name() const override { return name; }
    void SetName(const std::string& value) override { name = value; }
    void CacheInterstitial(const std::string& placement) override;
    void CacheRewarded(const std::string& placement) override;
    void UpdatePlacements(const PlacementList& placements) override;
    void ShowInterstitial(const std::string& placement) override;
    void ShowRewardedVideo(const std::string& placement) override;
    void ShowOfferWall(const std::string&) override {}
    void PauseChanged(bool) override {}
    void WithdrawConsent() override;
    // The network's "ad_watched_…" event for an adapter class name.
    static std::string AnalyticEventFor(const std::string& adapterClassName);
    void SendAnalytic(const std::string& adapterClassName);

private:
    void LoadPlacements();
    void LoadInterstitial(const std::string& placement);
    void DropInterstitial(const std::string& placement);
    void SetConsent(bool granted);
    void Message(const std::string& text);
    // Hands an SDK callback to the main thread, unless this provider is gone by then.
    std::function<void()> OnMain(std::function<void()> handler);
    std::function<void(const std::string&)> OnMainWithText(std::function<void(const std::string&)> handler);
    void OnInterstitialFailed(engine::AdsInterstitial* ad);
    void OnInterstitialClosed(engine::AdsInterstitial* ad);
    std::string PlacementOf(const engine::AdsInterstitial* ad) const;
    void HookRewardedVideo();
    engine::Routine Reload(std::string placement, bool rewarded);
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }

    engine::Event<> initialized;
    engine::Event<const AdClosedEventArgs&> closeAd;
    engine::Event<const OfferWallClosedEventArgs&> closeOfferWall;
    engine::Event<> adStarted;
    engine::Event<const AdLoadedEventArgs&> adLoaded;
    PlacementList placements;
    std::string stateMassage;
    std::map<std::string, std::unique_ptr<engine::AdsInterstitial>> interstitialsByName;
    std::string rewardedPlacement;
    engine::Ref<engine::Behaviour> contextBehaviour;
    bool needReward = false;
    bool wasClick = false;
    bool isInitialized = false;
    std::string name;
    // Cleared when the provider goes, so callbacks still on their way are dropped.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
