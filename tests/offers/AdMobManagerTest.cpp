// The ad provider over the ads stand-in.
#include <gtest/gtest.h>

#include "ads/AdMobManager.h"
#include "framework/Dispatcher.h"
#include "platform/net/Network.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AnalyticsLog.h"
#include "services/analytics/Analytic.h"
#include "support/EngineFixture.h"
#include "support/RecordingAnalytic.h"

namespace {

// Adds nothing to Behaviour; it gives the provider a component on a game object to work with.
class Host : public engine::Behaviour {};

std::shared_ptr<Offers::PlacementData> Placement(const std::string& name, std::vector<std::string> types) {
    auto p = std::make_shared<Offers::PlacementData>();
    p->Name = name;
    p->AdTypes = std::move(types);
    return p;
}

class AdMobManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The network state is fixed before the provider exists, so the tests do not depend on the
        // connection of the machine they run on.
        engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        analytic = std::make_shared<test::RecordingAnalytic>();
        Analytic::StartApplication({analytic});
        auto* object = engine::GameObject::Create("Managers");
        object->AddComponent<Dispatcher>();
        host = object->AddComponent<Host>();
        provider = std::make_unique<AdMobManager>(host);
        closed = provider->CloseAd().Subscribe([this](const AdClosedEventArgs& a) { closes.push_back(a); });
        loaded = provider->AdLoaded().Subscribe([this](const AdLoadedEventArgs& a) { loads.push_back(a); });
    }
    void TearDown() override {
        // The provider goes while the engine is still up. Work it left in the SDK is then waited
        // for, so that none of it runs into the next test.
        provider.reset();
        engine::AdsSdk::WaitIdle();
        // The override is global and would otherwise stay in force for later tests.
        engine::Network::SetOverride(std::nullopt);
        EngineFixture::TearDown();
    }
    // Waits for the SDK and then runs a frame, in which its results can arrive. This is done twice
    // because handling a result may start new work, such as the load that follows a closed ad.
    void Settle() {
        for (int i = 0; i < 2; ++i) {
            engine::AdsSdk::WaitIdle();
            Frames(1);
        }
    }
    // Counts the records of an event in the SDK's log file. Without a unit, records of all units
    // count; a record that lacks a field is read as having an empty one.
    static int Logged(const std::string& event, const std::string& unit = "") {
        int n = 0;
        for (const auto& r : engine::AnalyticsLog::Read(engine::AnalyticsLog::kSdkFile))
            if (r.value("event", "") == event && (unit.empty() || r.value("adUnit", "") == unit)) ++n;
        return n;
    }

    // Not owned here: the component belongs to its game object.
    Host* host = nullptr;
    std::unique_ptr<AdMobManager> provider;
    std::shared_ptr<test::RecordingAnalytic> analytic;
    engine::Subscription closed, loaded;
    std::vector<AdClosedEventArgs> closes;
    std::vector<AdLoadedEventArgs> loads;
};

TEST_F(AdMobManagerTest, OnlyTheFirstPlacementLoadsTheRewardedVideoWhichThenServesAll) {
    int initialized = 0;
    auto sub = provider->Initialized().Subscribe([&] { ++initialized; });
    provider->Initialize({Placement("u1", {"RewardedVideo", "Interstitial"}), Placement("u2", {"RewardedVideo"}),
                          Placement("u3", {"Banner"})});
    Settle();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(provider->IsInitialized());
    EXPECT_EQ(Logged("load_rewarded"), 1);
    // Both u1 and u2 list rewarded videos, yet there is one request and it is for u1. The banner
    // of u3 causes none.
    EXPECT_EQ(Logged("load_rewarded", "u1"), 1);
    EXPECT_EQ(Logged("load_interstitial"), 1);
    // The video loaded for u1 answers for u2 as well. Interstitials are kept per placement, so u2
    // has none below.
    EXPECT_TRUE(provider->CanShowRewardedVideo("u2"));
    // Read straight after the rewarded check, whose result the text reports.
    EXPECT_EQ(provider->StateMassage(), "AdMob: CanShowRewardedVideo True");
    EXPECT_TRUE(provider->CanShowInterstitial("u1"));
    EXPECT_FALSE(provider->CanShowInterstitial("u2"));
    EXPECT_EQ(provider->GetPlacementState("u1", false), "IsLoaded True SimulatedMediationAdapter");
    EXPECT_EQ(provider->GetPlacementState("u9", false), "");
    // One notice for the rewarded video and one for the interstitial.
    EXPECT_EQ(loads.size(), 2u);
}

TEST_F(AdMobManagerTest, AdapterNamesPickTheWatchedEvent) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SimulatedAdMobAdapter", "ad_watched_admob"},   {"VungleMediationAdapter", "ad_watched_vungle"},
        {"com.x.ChartBoostAdapter", "ad_watched_chartboost"}, {"AppLovinAdapter", "ad_watched_applovin"},
        {"FacebookAdapter", "ad_watched_facebook"},      {"TapjoyAdapter", "ad_watched_tapjoy"},
        {"SomethingElse", "ad_watched_admob"},            {"", "ad_watched_admob"}};
    // The network's name only has to occur somewhere in the adapter's class name, as in
    // com.x.ChartBoostAdapter. Names without a known network count as AdMob.
    for (const auto& [adapter, event] : cases) EXPECT_EQ(AdMobManager::AnalyticEventFor(adapter), event) << adapter;
}

TEST_F(AdMobManagerTest, ARewardedVideoEarnedOrClosedEarly) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early);
        engine::AdsSdk::Simulate().closeEarly = early;
        engine::AdsSdk::Simulate().adapterClassName = "VungleAdapter";
        // Both rounds use the same recorder and the same list, so each starts them empty.
        analytic->calls.clear();
        closes.clear();
        provider->Initialize({Placement("r", {"RewardedVideo"})});
        Settle();
        // Taken after loading has settled, because the second round initializes the same provider
        // again and the log keeps growing.
        int loadsBefore = Logged("load_rewarded");
        // The name given here does not choose the video: the reports below carry r, the placement
        // that was loaded.
        provider->ShowRewardedVideo("any");
        Settle();
        ASSERT_EQ(closes.size(), 1u);
        // Leaving early changes only this flag. The watched event, the start, the completion and
        // the next load are expected in both rounds.
        EXPECT_EQ(closes[0].WasTerminated, early);
        EXPECT_FALSE(closes[0].WasClick);
        EXPECT_EQ(analytic->Calls("SendEvent"), std::vector<std::string>{"SendEvent(ad_watched_vungle)"});
        EXPECT_EQ(analytic->Calls("AdStart"), std::vector<std::string>{"AdStart(true,1,r)"});
        EXPECT_EQ(analytic->Calls("AdComplete"), std::vector<std::string>{"AdComplete(true,1,r)"});
        EXPECT_EQ(Logged("load_rewarded"), loadsBefore + 1);  // the next video is requested
    }
}

TEST_F(AdMobManagerTest, AShowWithNothingLoadedDoesNothing) {
    // Nothing was initialized or cached, so there must be neither a close event nor a report that
    // a caller could take for a finished ad.
    provider->ShowRewardedVideo("r");
    provider->ShowInterstitial("i");
    Settle();
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(analytic->calls.empty());
}

TEST_F(AdMobManagerTest, AnInterstitialClickedThroughIsReportedAndReloaded) {
    engine::AdsSdk::Simulate().clickThrough = true;
    provider->Initialize({Placement("i", {"Interstitial"})});
    Settle();
    provider->ShowInterstitial("i");
    Settle();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].WasClick);
    EXPECT_FALSE(closes[0].WasTerminated);
    EXPECT_EQ(analytic->Calls("PostAdAction"), std::vector<std::string>{"PostAdAction(false,1,i)"});
    // One load from Initialize and one after the ad was closed.
    EXPECT_EQ(Logged("load_interstitial", "i"), 2);
    EXPECT_TRUE(provider->CanShowInterstitial("i"));
}

TEST_F(AdMobManagerTest, FailedLoadsRetryAfterAMinuteOnlineAndAtOnceWhenTheNetworkReturns) {
    engine::AdsSdk::Simulate().failLoad = "no fill";
    provider->Initialize({Placement("i", {"Interstitial"})});
    Settle();
    // AdLoaded is raised for a failed load too and names the placement, so receiving it does not
    // mean that an ad is ready.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].Placement, std::optional<std::string>("i"));
    // The retry is due 60 s after the failure: nothing at 59 s, a second request by 60.5 s.
    Seconds(59);
    EXPECT_EQ(Logged("load_interstitial"), 1);
    Seconds(1.5);
    Settle();
    EXPECT_EQ(Logged("load_interstitial"), 2);

    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    provider->CacheRewarded("r");
    Settle();
    // Offline the minute does not count: even after two of them only the first request has been
    // made.
    Seconds(120);
    EXPECT_EQ(Logged("load_rewarded"), 1);
    engine::AdsSdk::Simulate().failLoad.reset();
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The return of the network is noticed within a frame, so the second request does not wait for
    // another minute.
    Frames(1);
    Settle();
    EXPECT_EQ(Logged("load_rewarded"), 2);
    EXPECT_TRUE(provider->CanShowRewardedVideo("r"));
}

TEST_F(AdMobManagerTest, ConsentSwitchesOfTheMediatedNetworks) {
    // Initializing grants consent to all three networks even with no placements; withdrawing takes
    // it from all three.
    provider->Initialize({});
    for (const char* n : {"Chartboost", "AppLovin", "Vungle"}) EXPECT_EQ(engine::AdsSdk::MediationConsent(n), true) << n;
    provider->WithdrawConsent();
    for (const char* n : {"Chartboost", "AppLovin", "Vungle"}) EXPECT_EQ(engine::AdsSdk::MediationConsent(n), false) << n;
}

}  // namespace
