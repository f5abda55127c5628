/*
 * Sets the contract shared by the SDK-backed provider and the time filter that wraps another
 * provider, so callers can use either through one reference. Initialize hands over the placements,
 * and Initialized reports that this is done. A caller asks a CanShow method before the matching
 * Show method, then follows the ad through AdStarted and CloseAd.
 */
#pragma once
// A source of interstitials by placement and of one rewarded video.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdClosedEventArgs.h"
#include "ads/AdLoadedEventArgs.h"
#include "ads/OfferWallClosedEventArgs.h"
#include "offers/config/PlacementData.h"
#include "platform/engine/Event.h"

class IAdProvider {
public:
    using PlacementList = std::vector<std::shared_ptr<Offers::PlacementData>>;

    virtual ~IAdProvider() = default;

    // Events are returned by reference, so a wrapper can hand out the wrapped provider's own event
    // and subscribers to either share it.
    virtual engine::Event<const AdClosedEventArgs&>& CloseAd() = 0;
    virtual engine::Event<const OfferWallClosedEventArgs&>& CloseOfferWall() = 0;
    virtual engine::Event<>& AdStarted() = 0;
    virtual engine::Event<const AdLoadedEventArgs&>& AdLoaded() = 0;
    virtual bool IsSupported() const = 0;
    virtual const PlacementList& Placements() const = 0;
    virtual const std::string& StateMassage() const = 0;
    virtual std::string GetPlacementState(const std::string& placement, bool rewarded) = 0;
    // Not const, because answering changes state: AdMobManager records a message and the time
    // filter stores the answer.
    virtual bool CanShowInterstitial(const std::string& placement) = 0;
    virtual bool CanShowRewardedVideo(const std::string& placement) = 0;
    virtual bool CanShowOfferWall(const std::string& placement) = 0;
    virtual void Initialize(const PlacementList& placements) = 0;
    virtual bool IsInitialized() const = 0;
    virtual int InitialReward() const = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void CacheInterstitial(const std::string& placement) = 0;
    virtual void CacheRewarded(const std::string& placement) = 0;
    virtual void UpdatePlacements(const PlacementList& placements) = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void ShowOfferWall(const std::string& placement) = 0;
    virtual void PauseChanged(bool paused) = 0;
    virtual void WithdrawConsent() = 0;
    virtual engine::Event<>& Initialized() = 0;
};
