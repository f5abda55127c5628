// The interstitial interval filter and its timer.
#include <gtest/gtest.h>

#include "ads/AdProviderWithTimeFilter.h"
#include "game_core/flow/TimeManager.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"
#include "OffersTestSupport.h"

namespace {

// Answers readiness checks with `ready` and counts the questions and shows.
class CountingProvider : public IAdProvider {
public:
    bool ready = true;
    // How often each kind was asked for: 0 interstitial, 1 rewarded video, 2 offer wall.
    int checks[3] = {0, 0, 0};
    int shows = 0;

    engine::Event<const AdClosedEventArgs&>& CloseAd() override { return closeAd; }
    engine::Event<const OfferWallClosedEventArgs&>& CloseOfferWall() override { return closeWall; }
    engine::Event<>& AdStarted() override { return started; }
    engine::Event<const AdLoadedEventArgs&>& AdLoaded() override { return loaded; }
    engine::Event<>& Initialized() override { return initialized; }
    bool IsSupported() const override { return true; }
    const PlacementList& Placements() const override { return placements; }
    const std::string& StateMassage() const override { return message; }
    std::string GetPlacementState(const std::string&, bool) override { return ""; }
    // The comma operator counts the question first and then returns ready, so refused questions
    // are counted too.
    bool CanShowInterstitial(const std::string&) override { return ++checks[0], ready; }
    bool CanShowRewardedVideo(const std::string&) override { return ++checks[1], ready; }
    bool CanShowOfferWall(const std::string&) override { return ++checks[2], ready; }
    void Initialize(const PlacementList&) override {}
    bool IsInitialized() const override { return true; }
    int InitialReward() const override { return 0; }
    const std::string& Name() const override { return name; }
    void SetName(const std::string& n) override { name = n; }
    void CacheInterstitial(const std::string&) override {}
    void CacheRewarded(const std::string&) override {}
    void UpdatePlacements(const PlacementList&) override {}
    void ShowInterstitial(const std::string&) override { ++shows; }
    void ShowRewardedVideo(const std::string&) override { ++shows; }
    void ShowOfferWall(const std::string&) override { ++shows; }
    void PauseChanged(bool) override {}
    void WithdrawConsent() override {}

    // The events are public members so that a test can raise them as the wrapped provider would.
    engine::Event<const AdClosedEventArgs&> closeAd;
    engine::Event<const OfferWallClosedEventArgs&> closeWall;
    engine::Event<> started, initialized;
    engine::Event<const AdLoadedEventArgs&> loaded;
    PlacementList placements;
    std::string message, name;
};

class AdIntervalFilterTest : public EngineFixture {
protected:
    void Make(engine::Json minutes) {
        // A null leaves the tag unset. It does not remove a value from an earlier call, so a test
        // that calls this repeatedly has to clear the tags itself.
        if (!minutes.is_null()) tags.tags["min_interstitial_interval_minutes"] = minutes;
        timer = std::make_unique<AdTimer>(tags, "min_interstitial_interval_minutes");
        filter = std::make_unique<AdProviderWithTimeFilter>(provider, *timer);
    }
    // Takes an absolute game time, not a duration: RunTo(100) followed by RunTo(219.9) advances
    // 119.9 s the second time.
    void RunTo(double gameTime) { Seconds(gameTime - engine::Time::GameTime()); }

    // The order matters on destruction: members go in reverse, so the filter is gone before the
    // timer, the provider and the tags it was built on.
    offers_test::FakeTags tags;
    CountingProvider provider;
    std::unique_ptr<AdTimer> timer;
    std::unique_ptr<AdProviderWithTimeFilter> filter;
};

TEST_F(AdIntervalFilterTest, WithoutAnIntervalOnlyReadinessAndTheTenSecondReuseApply) {
    // A missing tag, zero, a negative number and a text all mean that there is no interval.
    for (engine::Json minutes : {engine::Json(nullptr), engine::Json(0), engine::Json(-3), engine::Json("soon")}) {
        SCOPED_TRACE(minutes.dump());
        tags.tags = engine::Json::object();
        provider.checks[0] = 0;
        Make(minutes);
        EXPECT_TRUE(filter->CanShowInterstitial("p"));
        filter->ShowInterstitial("p");
        EXPECT_TRUE(filter->CanShowInterstitial("p"));
        // Two questions, because the show between them discards the first answer. With an interval
        // in force the second would have been refused without asking.
        EXPECT_EQ(provider.checks[0], 2);
    }
}

TEST_F(AdIntervalFilterTest, TwoMinutesAfterAnInterstitialTheProviderIsAskedAgain) {
    Make(2);
    RunTo(100);
    filter->ShowInterstitial("p");
    // The show at 100 s blocks for 120 s, so until 220 s the filter refuses.
    RunTo(219.9);
    EXPECT_FALSE(filter->CanShowInterstitial("p"));
    // During the interval the filter refuses by itself and does not bother the provider.
    EXPECT_EQ(provider.checks[0], 0);
    RunTo(220.1);
    EXPECT_TRUE(filter->CanShowInterstitial("p"));
    EXPECT_EQ(provider.checks[0], 1);
}

TEST_F(AdIntervalFilterTest, AnswersAreReusedForTenSecondsPerPlacementAndKind) {
    Make(nullptr);
    provider.ready = false;
    EXPECT_FALSE(filter->CanShowRewardedVideo("p"));
    provider.ready = true;
    RunTo(9.9);
    // The provider would say yes by now, but its refusal from the start is reused until it is 10 s
    // old.
    EXPECT_FALSE(filter->CanShowRewardedVideo("p"));
    EXPECT_EQ(provider.checks[1], 1);
    EXPECT_TRUE(filter->CanShowRewardedVideo("q"));      // another placement asks on its own
    EXPECT_TRUE(filter->CanShowInterstitial("p"));       // another kind too
    RunTo(10.05);
    EXPECT_TRUE(filter->CanShowRewardedVideo("p"));
    // Three questions about rewarded videos: p at the start, q at 9.9 s and p again at 10.05 s.
    // The interstitial is counted apart.
    EXPECT_EQ(provider.checks[1], 3);
}

TEST_F(AdIntervalFilterTest, EveryShowForgetsEveryAnswer) {
    Make(nullptr);
    using Show = void (AdProviderWithTimeFilter::*)(const std::string&);
    // Pointers to the three show methods, so that one loop body covers them all. The interstitial
    // can take part because no interval is set.
    for (Show show : {&AdProviderWithTimeFilter::ShowRewardedVideo, &AdProviderWithTimeFilter::ShowOfferWall,
                      &AdProviderWithTimeFilter::ShowInterstitial}) {
        // Without this wait the first three checks of a round would be served from the last checks
        // of the round before, and the count would rise by one instead of two.
        Seconds(11);  // answers of the round before are stale
        int before[3] = {provider.checks[0], provider.checks[1], provider.checks[2]};
        filter->CanShowInterstitial("p");
        filter->CanShowRewardedVideo("p");
        filter->CanShowOfferWall("p");
        (filter.get()->*show)("p");
        filter->CanShowInterstitial("p");
        filter->CanShowRewardedVideo("p");
        filter->CanShowOfferWall("p");
        // Each kind is asked once before the show and once after it. A show that kept an answer of
        // another kind would leave that count at one.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(provider.checks[k], before[k] + 2) << k;
    }
    EXPECT_EQ(provider.shows, 3);
}

TEST_F(AdIntervalFilterTest, PausedGameTimeHoldsTheInterval) {
    Make(1);
    filter->ShowInterstitial("p");
    int holder = 0;
    // The address of holder identifies who paused, so the same address has to be given to
    // RestoreTime.
    TimeManager::PauseTime(&holder);
    // Twice the interval passes here without counting. Only the 61 s after the restore do, and
    // they exceed the one minute.
    Seconds(120);
    EXPECT_FALSE(filter->CanShowInterstitial("p"));
    TimeManager::RestoreTime(&holder);
    Seconds(61);
    EXPECT_TRUE(filter->CanShowInterstitial("p"));
}

TEST_F(AdIntervalFilterTest, ANewIntervalCountsFromTheSameLastRequest) {
    Make(5);
    RunTo(50);
    filter->ShowInterstitial("p");
    RunTo(100);
    EXPECT_FALSE(filter->CanShowInterstitial("p"));
    tags.tags["min_interstitial_interval_minutes"] = 0.5;
    // The new value takes effect through this event. Counted from the show at 50 s, half a minute
    // ended at 80 s, so at 100 s the interstitial is allowed; five minutes would have lasted until
    // 350 s.
    tags.changed.Raise();
    // Asked at the same game time as the refusal above, which shows that a refusal by the interval
    // is not kept as a ten-second answer.
    EXPECT_TRUE(filter->CanShowInterstitial("p"));
}

TEST_F(AdIntervalFilterTest, LoadNewsComesFromTheWrappedProviderOnly) {
    Make(nullptr);
    int heard = 0;
    auto sub = filter->AdLoaded().Subscribe([&](const AdLoadedEventArgs&) { ++heard; });
    int closes = 0;
    auto closeSub = filter->CloseAd().Subscribe([&](const AdClosedEventArgs&) { ++closes; });
    provider.loaded.Raise(AdLoadedEventArgs{});
    provider.closeAd.Raise(AdClosedEventArgs{});
    // The filter passes on closed ads but not loaded ones, so a listener for loads has to
    // subscribe to the wrapped provider.
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(closes, 1);
}

}  // namespace
