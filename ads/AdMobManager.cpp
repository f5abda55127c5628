/*
 * Requests and shows the ads, and turns what the SDK reports into events, analytics and sound
 * changes. Initialize starts the SDK, sets consent, hooks the rewarded video and requests ads for
 * the listed placements. OnMain and OnMainWithText wrap the SDK callbacks, so a handler runs
 * through PostToMain and only while the alive flag is true. A show clears wasClick, and needReward
 * for the video; callbacks set them, and the closed handler reads them, requests the next ad and
 * raises closeAd. Failed loads pass through Reload to the same load methods.
 */
#include "ads/AdMobManager.h"

#include <algorithm>
#include <cctype>

#include "framework/config/Configuration.h"
#include "framework/Dispatcher.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "platform/net/Network.h"
#include "platform/sdk/AdsRewardedVideo.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AnalyticsCallbackQueue.h"
#include "services/analytics/Analytic.h"

namespace {
constexpr const char* INTERSTITIAL = "Interstitial";
constexpr const char* REWARDED_VIDEO = "RewardedVideo";

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF.
std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

// PostToMain falls back on this queue when the dispatcher has no InvokeOnAppThread, so it is
// installed before callbacks are hooked.
AdMobManager::AdMobManager(engine::Behaviour* host) : contextBehaviour(host) { engine::AnalyticsCallbackQueue::Install(); }

AdMobManager::~AdMobManager() {
    *alive = false;
    for (auto& [placement, ad] : interstitialsByName) ad->Destroy();
    // The rewarded video goes with its provider.
    auto& video = engine::AdsRewardedVideo::Instance();
    // The video is a shared instance and its callbacks capture this provider, so they must not
    // outlive it.
    video.callbacks = {};
    video.Destroy();
}

bool AdMobManager::IsSupported() const {
    const Configuration* configuration = Configuration::Instance();
    return configuration && !configuration->adMobId.empty();
}

void AdMobManager::Message(const std::string& text) {
    stateMassage = text;
    Logger::Log(text, LoggerGroups::AD_PLUGINS);
}

namespace {
// Runs handler on the main thread unless the provider is gone by then. The SDK's thread never
// touches game state.
void PostToMain(const std::weak_ptr<bool>& token, std::function<void()> handler) {
    // The flag is tested when run executes, not when it is posted, because the provider can go in
    // between. lock fails once the flag itself has been freed.
    auto run = [token, handler = std::move(handler)] {
        if (auto a = token.lock(); a && *a) handler();
    };
    if (Dispatcher::InvokeOnAppThread) Dispatcher::InvokeOnAppThread(run);
    else engine::AnalyticsCallbackQueue::Post(run);
}
}  // namespace

std::function<void()> AdMobManager::OnMain(std::function<void()> handler) {
    std::weak_ptr<bool> token = alive;
    return [token, handler = std::move(handler)] { PostToMain(token, handler); };
}

std::function<void(const std::string&)> AdMobManager::OnMainWithText(std::function<void(const std::string&)> handler) {
    std::weak_ptr<bool> token = alive;
    // The text is captured by value, since the reference need not be valid by the time the handler
    // runs.
    return [token, handler = std::move(handler)](const std::string& text) { PostToMain(token, [handler, text] { handler(text); }); };
}

void AdMobManager::Initialize(const PlacementList& newPlacements) {
    placements = newPlacements;
    const Configuration* configuration = Configuration::Instance();
    engine::AdsSdk::Initialize(configuration ? configuration->adMobId : "");
    // Consent is set before the first request, and the video is hooked before LoadPlacements so
    // that the outcome of its first load reaches the handlers.
    SetConsent(true);
    HookRewardedVideo();
    LoadPlacements();
    isInitialized = true;
    initialized.Raise();
}

void AdMobManager::UpdatePlacements(const PlacementList& newPlacements) {
    placements = newPlacements;
    LoadPlacements();
}

void AdMobManager::WithdrawConsent() { SetConsent(false); }

void AdMobManager::SetConsent(bool granted) {
    // Chartboost: data collection restricted or not; AppLovin: user consent; Vungle: consent status.
    for (const char* network : {"Chartboost", "AppLovin", "Vungle"}) engine::AdsSdk::SetMediationConsent(network, granted);
}

// The first placement listing the rewarded video wins, as there is just one. If A and B both list
// Interstitial and RewardedVideo, each gets an interstitial, but the video is requested for A
// alone.
void AdMobManager::LoadPlacements() {
    bool rewardedRequested = false;
    for (const auto& placement : placements) {
        if (!placement) continue;
        for (const auto& type : placement->AdTypes) {
            if (type == REWARDED_VIDEO) {
                if (rewardedRequested) continue;
                rewardedRequested = true;
                CacheRewarded(placement->Name);
            } else if (type == INTERSTITIAL) {
                LoadInterstitial(placement->Name);
            }
        }
    }
}

void AdMobManager::DropInterstitial(const std::string& placement) {
    auto it = interstitialsByName.find(placement);
    if (it == interstitialsByName.end()) return;
    it->second->callbacks = {};
    it->second->Destroy();
    interstitialsByName.erase(it);
}

// Replaces the placement's ad, loaded or not, with a fresh request, so the map holds at most one
// per placement.
void AdMobManager::LoadInterstitial(const std::string& placement) {
    DropInterstitial(placement);
    auto ad = std::make_unique<engine::AdsInterstitial>(placement);
    // The handlers keep the bare pointer just to find the placement by comparing addresses in
    // PlacementOf. They never dereference it, as the ad may have been replaced before a posted
    // handler runs.
    engine::AdsInterstitial* raw = ad.get();
    auto& cb = ad->callbacks;
    cb.loaded = OnMain([this] {
        Message("AdMob: InterstitialAd_OnAdLoaded");
        adLoaded.Raise(AdLoadedEventArgs{});
    });
    cb.failedToLoad = OnMainWithText([this, raw](const std::string&) { OnInterstitialFailed(raw); });
    cb.opening = OnMain([this, raw] {
        Message("AdMob: InterstitialAd_OnAdOpening");
        Call(PauseSound);
        Analytic::AdStart(false, AdvertisingNetwork::AdMob, PlacementOf(raw));
        adStarted.Raise();
    });
    cb.leavingApplication = OnMain([this] {
        Message("AdMob: InterstitialAd_OnAdLeavingApplication");
        wasClick = true;
    });
    cb.closed = OnMain([this, raw] { OnInterstitialClosed(raw); });
    ad->LoadAd();
    interstitialsByName[placement] = std::move(ad);
}

// Returns a copy, so the name outlives the map entry, and an empty string when the ad is no longer
// in the map.
std::string AdMobManager::PlacementOf(const engine::AdsInterstitial* ad) const {
    for (const auto& [placement, entry] : interstitialsByName)
        if (entry.get() == ad) return placement;
    return "";
}

void AdMobManager::OnInterstitialFailed(engine::AdsInterstitial* ad) {
    Message("AdMob: InterstitialAd_OnAdFailedToLoad");
    AdLoadedEventArgs args;
    bool found = false;
    for (const auto& [placement, entry] : interstitialsByName)
        if (entry.get() == ad) {
            args.Placement = placement;
            found = true;
        }
    // An ad already dropped gets no retry. The found test comes first because Placement is unset
    // without it.
    if (found && !args.Placement->empty() && contextBehaviour) contextBehaviour->StartRoutine(Reload(*args.Placement, false));
    adLoaded.Raise(args);
}

void AdMobManager::OnInterstitialClosed(engine::AdsInterstitial* ad) {
    Message("AdMob: InterstitialAd_OnAdClosed");
    // Taken before LoadInterstitial, which removes this ad from the map and would leave nothing to
    // look up.
    std::string placement = PlacementOf(ad);
    if (wasClick) Analytic::PostAdAction(false, AdvertisingNetwork::AdMob, placement);
    Analytic::AdComplete(false, AdvertisingNetwork::AdMob, placement);
    Call(RestoreSound);
    if (!placement.empty()) LoadInterstitial(placement);
    // Raised last, so listeners find the sound restored and the next load requested. wasClick
    // still belongs to the ad just closed, as it is cleared by the next show.
    closeAd.Raise(AdClosedEventArgs{wasClick, false});
}

void AdMobManager::HookRewardedVideo() {
    auto& cb = engine::AdsRewardedVideo::Instance().callbacks;
    cb.loaded = OnMain([this] {
        Message("AdMob: RewardedVideo_OnAdLoaded");
        adLoaded.Raise(AdLoadedEventArgs{});
    });
    cb.failedToLoad = OnMainWithText([this](const std::string& error) {
        Message("AdMob: RewardedVideo_OnAdFailedToLoad" + error);
        if (contextBehaviour) contextBehaviour->StartRoutine(Reload(rewardedPlacement, true));
        adLoaded.Raise(AdLoadedEventArgs{});
    });
    cb.opening = OnMain([this] {
        Message("AdMob: RewardedVideo_OnAdOpening");
        Call(PauseSound);
        Analytic::AdStart(true, AdvertisingNetwork::AdMob, rewardedPlacement);
        adStarted.Raise();
    });
    cb.started = OnMain([this] { Message("AdMob: RewardedVideo_OnAdStarted"); });
    // This callback and rewarded both set needReward, so either one before closed counts as
    // earned.
    cb.completed = OnMain([this] {
        Message("AdMob: RewardedVideo_OnAdCompleted");
        needReward = true;
    });
    cb.rewarded = OnMain([this] {
        Message("AdMob: RewardedVideo_OnAdRewarded");
        needReward = true;
    });
    cb.leavingApplication = OnMain([this] {
        Message("AdMob: RewardedVideo_OnAdLeavingApplication");
        wasClick = true;
    });
    cb.closed = OnMain([this] {
        Message("AdMob: RewardedVideo_OnAdClosed");
        if (wasClick) Analytic::PostAdAction(true, AdvertisingNetwork::AdMob, rewardedPlacement);
        Analytic::AdComplete(true, AdvertisingNetwork::AdMob, rewardedPlacement);
        Call(RestoreSound);
        CacheRewarded(rewardedPlacement);
        closeAd.Raise(AdClosedEventArgs{wasClick, !needReward});
    });
}

// The placement is taken by value because the coroutine runs on after its caller's string may be
// gone.
engine::Routine AdMobManager::Reload(std::string placement, bool rewarded) {
    std::weak_ptr<bool> token = alive;
    if (engine::Network::IsReachable()) {
        co_await engine::WaitForSeconds(RELOAD_AD_TIMEOUT);
    } else {
        while (!engine::Network::IsReachable()) co_await engine::NextFrame();
    }
    // The provider may have gone during the wait, so the flag is tested through the local token
    // before any member is used.
    auto a = token.lock();
    if (!a || !*a) co_return;
    if (rewarded) CacheRewarded(placement);
    else LoadInterstitial(placement);
}

// The video's callbacks carry no placement, so the name kept here serves their analytics, the
// retry and the reload after closing.
void AdMobManager::CacheRewarded(const std::string& placement) {
    rewardedPlacement = placement;
    engine::AdsRewardedVideo::Instance().LoadAd(placement);
}

void AdMobManager::CacheInterstitial(const std::string& placement) { LoadInterstitial(placement); }

bool AdMobManager::CanShowInterstitial(const std::string& placement) {
    auto it = interstitialsByName.find(placement);
    bool ready = it != interstitialsByName.end() && it->second->IsLoaded();
    Message(std::string("AdMob: CanShowInterstitial ") + (ready ? "True" : "False"));
    return ready;
}

bool AdMobManager::CanShowRewardedVideo(const std::string&) {
    bool ready = engine::AdsRewardedVideo::Instance().IsLoaded();
    Message(std::string("AdMob: CanShowRewardedVideo ") + (ready ? "True" : "False"));
    return ready;
}

std::string AdMobManager::GetPlacementState(const std::string& placement, bool rewarded) {
    const engine::AdsAd* ad = nullptr;
    if (rewarded) {
        ad = &engine::AdsRewardedVideo::Instance();
    } else if (auto it = interstitialsByName.find(placement); it != interstitialsByName.end()) {
        ad = it->second.get();
    }
    if (!ad) return "";
    return std::string("IsLoaded ") + (ad->IsLoaded() ? "True" : "False") + " " + ad->MediationAdapterClassName();
}

// Matches by substring in list order, ignoring case: "VungleAdapter" gives "ad_watched_vungle". A
// name matching none counts as admob.
std::string AdMobManager::AnalyticEventFor(const std::string& adapterClassName) {
    std::string adapter = Lower(adapterClassName);
    for (const char* network : {"admob", "chartboost", "tapjoy", "vungle", "applovin", "facebook"})
        if (adapter.find(network) != std::string::npos) return std::string("ad_watched_") + network;
    return "ad_watched_admob";
}

void AdMobManager::SendAnalytic(const std::string& adapterClassName) { Analytic::SendEvent(AnalyticEventFor(adapterClassName)); }

void AdMobManager::ShowInterstitial(const std::string& placement) {
    auto it = interstitialsByName.find(placement);
    if (it == interstitialsByName.end() || !it->second->IsLoaded()) return;
    // Cleared before Show, so a click left from the previous ad is not reported for this one.
    wasClick = false;
    SendAnalytic(it->second->MediationAdapterClassName());
    it->second->Show();
}

void AdMobManager::ShowRewardedVideo(const std::string&) {
    auto& video = engine::AdsRewardedVideo::Instance();
    if (!video.IsLoaded()) return;
    // Both flags start false for each show; a reward left from the previous video would hide that
    // this one was closed early.
    needReward = false;
    wasClick = false;
    SendAnalytic(video.MediationAdapterClassName());
    video.Show();
}
