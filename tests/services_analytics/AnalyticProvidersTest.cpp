/*
 * Sends reports through the analytics facade to its four real providers and checks what each
 * backing SDK records. Most tests start the providers, wait for the pool workers, run a frame so
 * their answers land, then compare the events kept by AnalyticsService, AnalyticsMobileSdk,
 * SocialSdk and AttributionSdk. Two tests build a FirebaseAnalytic by itself to control how and
 * when its dependency check ends. The SDK records are static, so the exact lists expected here
 * rely on each test beginning with empty ones.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ThreadPool.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/AnalyticsMobileSdk.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "services/analytics/Analytic.h"
#include "services/analytics/AppsflyerAnalytic.h"
#include "services/analytics/EngineAnalytic.h"
#include "services/analytics/FacebookAnalytic.h"
#include "services/analytics/FirebaseAnalytic.h"
#include "support/EngineFixture.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

class AnalyticProvidersTest : public EngineFixture {
protected:
    // The four providers in the facade's order, with the mobile SDK ready and the social SDK
    // initialised unless told otherwise.
    void Start(bool socialReady = true) {
        // Comes before the providers are built, so the social one finds its SDK ready. With false,
        // reports to it are dropped until a resume starts the SDK.
        if (socialReady) SocialSdk::Init();
        // A report visits the providers in this order, so an ordinary report that throws in the
        // engine provider does not reach the other three.
        Analytic::StartApplication({std::make_shared<EngineAnalytic>(), std::make_shared<FirebaseAnalytic>(nullptr),
                                    std::make_shared<FacebookAnalytic>(), std::make_shared<AppsflyerAnalytic>("")});
        Settle();
    }
    // Lets the SDK workers finish and their answers reach the main thread.
    void Settle() {
        // The wait has to come first: the workers hand their answers to the main thread, and the
        // frame after it delivers them. A frame run too early would find nothing to deliver.
        ThreadPool::Shared().WaitIdle();
        Frames(1);
    }
    // Collects one field from a list of records in order. Records without the key are skipped, and
    // a value that is not a string is turned into its JSON text, so a number 5 gives "5" instead
    // of throwing.
    static Strings Names(const std::vector<Json>& items, const char* key) {
        Strings names;
        for (const auto& item : items)
            if (item.contains(key)) names.push_back(item[key].is_string() ? item[key].get<std::string>() : item[key].dump());
        return names;
    }
    // These helpers read the SDK's whole record, so lists and sizes grow with the reports sent
    // earlier in the same test.
    static Strings EngineEvents() { return Names(AnalyticsService::Accepted(), "event"); }
    static Strings MobileEvents() { return Names(AnalyticsMobileSdk::Events(), "event"); }
    static Strings SocialEvents() { return Names(SocialSdk::Sent(), "event"); }
    static Strings AttributionEvents() { return Names(AttributionSdk::Events(), "event"); }
};

TEST_F(AnalyticProvidersTest, OnlyLevelMilestonesReachAttributionWhileTheOthersGetEveryLevel) {
    Start();
    // Milestones are mixed with levels that are not: 3, 11, 15 and 110 must be missing from
    // attribution. 110 shows that being a multiple of ten is not enough.
    const int levels[] = {1, 2, 3, 5, 10, 11, 15, 20, 100, 110};
    for (int level : levels) Analytic::LevelUp(level);
    EXPECT_EQ(AttributionEvents(), (Strings{"level_1", "level_2", "level_5", "level_10", "level_20", "level_100"}));
    EXPECT_EQ(EngineEvents().size(), std::size(levels));
    EXPECT_EQ(MobileEvents().size(), std::size(levels));
    EXPECT_EQ(SocialEvents().size(), std::size(levels));
    // A user property is one text value that a new level overwrites, so after ten reports the last
    // one remains. The social event carries the same level as a number.
    EXPECT_EQ(AnalyticsMobileSdk::UserProperties().at("level"), "110");
    EXPECT_EQ(SocialSdk::Sent().back()["params"]["fb_level"], 110);
}

TEST_F(AnalyticProvidersTest, TheGameStartsAllFourProvidersInOrder) {
    SocialSdk::Init();
    // The overload without arguments creates the providers itself, so this test repeats the steps
    // of Start() around it by hand.
    Analytic::StartApplication();
    Settle();
    // Level 10 is an attribution milestone, so a single report is enough to see all four services.
    Analytic::LevelUp(10);
    EXPECT_EQ(EngineEvents(), Strings{"level_up"});
    EXPECT_EQ(MobileEvents(), Strings{AnalyticsMobileSdk::kEventLevelUp});
    EXPECT_EQ(SocialEvents(), Strings{"fb_mobile_level_achieved"});
    EXPECT_EQ(AttributionEvents(), Strings{"level_10"});
    EXPECT_TRUE(AttributionSdk::IsStarted());
}

TEST_F(AnalyticProvidersTest, PlainEventsReachMobileAnalyticsAndAttributionOnlyWhenAllowed) {
    Start();
    Analytic::SendEvent("wheel_spin");
    Analytic::SendEvent("rate_in_store_yes");
    EXPECT_EQ(MobileEvents(), (Strings{"wheel_spin", "rate_in_store_yes"}));
    EXPECT_EQ(AttributionEvents(), Strings{"rate_in_store_yes"});
    EXPECT_TRUE(EngineEvents().empty());
    EXPECT_TRUE(SocialEvents().empty());

    Analytic::SendEvent("custom", AnalyticParameters{{"n", 3}, {"s", "x"}});
    // With parameters the event does reach the engine service, unlike the two plain events above,
    // and there the 3 stays a number.
    EXPECT_EQ(AnalyticsService::Accepted().back()["params"], (Json{{"n", 3}, {"s", "x"}}));
    // The mobile SDK gets every value as text.
    EXPECT_EQ(AnalyticsMobileSdk::Events().back()["params"], (Json{{"n", "3"}, {"s", "x"}}));
}

TEST_F(AnalyticProvidersTest, APurchaseWithoutCurrencySkipsOnlyTheSocialNetwork) {
    Start();
    // The empty last argument is the currency. The other three providers still take the report.
    Analytic::Purchase("shop", 1.99, "coins_1", "consumable", "4", "tx-1", "");
    EXPECT_EQ(EngineEvents(), Strings{"iap_transaction"});
    EXPECT_EQ(AnalyticsMobileSdk::UserProperties().at("purchaser"), "1");
    EXPECT_TRUE(SocialSdk::Sent().empty());
    // An ASSERT, because the next check reads element 0 and must not run on an empty list.
    ASSERT_EQ(AttributionEvents(), Strings{"af_purchase"});
    // The attribution values are all text: the price 1.99 becomes "1.99", and the missing currency
    // stays as an empty entry instead of being left out.
    EXPECT_EQ(AttributionSdk::Events()[0]["values"],
              (Json{{"af_content_id", "coins_1"}, {"af_currency", ""}, {"af_receipt_id", "tx-1"},
                    {"af_revenue", "1.99"}, {"af_validated", "true"}}));

    Analytic::Purchase("shop", 0.99, "coins_2", "", "4", "tx-2", "USD");
    // The size is 1 because the first purchase left no social record, so element 0 is this second
    // purchase.
    ASSERT_EQ(SocialSdk::Sent().size(), 1u);
    EXPECT_EQ(SocialSdk::Sent()[0]["currency"], "USD");
    // No item type: no content type entry.
    EXPECT_FALSE(SocialSdk::Sent()[0]["params"].contains("fb_content_type"));
}

TEST_F(AnalyticProvidersTest, CurrencyKindsAndNetworksAreConvertedAndAnUnknownOneEndsTheReport) {
    Start();
    Analytic::ItemAcquired(AcquisitionType::Premium, "push", 5, "GoldBars", 12);
    ASSERT_EQ(AnalyticsService::Accepted().size(), 1u);
    EXPECT_EQ(AnalyticsService::Accepted()[0]["event"], "item_acquired");
    EXPECT_EQ(AnalyticsService::Accepted()[0]["params"]["currency_type"], "premium");
    ASSERT_EQ(MobileEvents(), Strings{AnalyticsMobileSdk::kEventEarnVirtualCurrency});
    // Unlike the parameters of SendEvent, the balance arrives here as a number.
    EXPECT_EQ(AnalyticsMobileSdk::Events()[0]["params"]["balance"], 12.0);

    // Helium has no name of its own in the engine's reports: it is sent as "chartboost".
    Analytic::AdStart(true, AdvertisingNetwork::Helium, "p1");
    EXPECT_EQ(AnalyticsService::Accepted().back()["params"]["network"], "chartboost");
    size_t before = AnalyticsService::Accepted().size();
    // The value 6 has no conversion. Convert throws, the facade catches it, and the engine service
    // gets no record, so the count stays at its earlier value.
    Analytic::AdStart(true, static_cast<AdvertisingNetwork>(6), "p2");
    EXPECT_EQ(AnalyticsService::Accepted().size(), before);
    // Called directly, outside the facade, the conversion lets its exception out.
    EXPECT_THROW(EngineAnalytic::Convert(static_cast<AdvertisingNetwork>(6)), std::out_of_range);
    EXPECT_THROW(EngineAnalytic::Convert(static_cast<AcquisitionType>(2)), std::out_of_range);
}

TEST_F(AnalyticProvidersTest, MobileAnalyticsHoldsReportsUntilItsAnswerReachesTheMainThread) {
    // Hold both pool workers so the dependency check cannot finish yet.
    std::promise<void> release;
    // A shared future can be copied into both tasks, so one promise releases them together.
    std::shared_future<void> gate = release.get_future().share();
    for (int i = 0; i < 2; ++i) ThreadPool::Shared().QueueUserWorkItem([gate] { gate.wait(); });
    // Built after the blocking tasks are queued, so its dependency check has to wait behind them.
    FirebaseAnalytic provider(nullptr);
    provider.LevelUp(3);
    provider.SendEvent("2_times_play");
    EXPECT_FALSE(provider.IsInitialized());
    // Frees both workers. The check can now run, but its result still has to cross to the main
    // thread.
    release.set_value();
    ThreadPool::Shared().WaitIdle();
    // The answer waits for the main thread: nothing has reached the SDK yet.
    EXPECT_FALSE(provider.IsInitialized());
    EXPECT_TRUE(MobileEvents().empty());
    EXPECT_EQ(AnalyticsMobileSdk::UserProperties().count("level"), 0u);

    Frames(1);
    EXPECT_TRUE(provider.IsInitialized());
    EXPECT_EQ(AnalyticsMobileSdk::UserProperties().at(AnalyticsMobileSdk::kUserPropertySignUpMethod), "Playfab");
    // The held reports are replayed in the order they were made, the level first and then the
    // plain event.
    EXPECT_EQ(MobileEvents(), (Strings{AnalyticsMobileSdk::kEventLevelUp, "2_times_play"}));
    EXPECT_EQ(AnalyticsMobileSdk::UserProperties().at("level"), "3");
    // Once initialised, the provider passes reports straight on: no further frame is needed before
    // the property changes.
    provider.LevelUp(4);
    EXPECT_EQ(AnalyticsMobileSdk::UserProperties().at("level"), "4");
}

TEST_F(AnalyticProvidersTest, AFailedDependencyCheckLeavesMobileAnalyticsSilentWithOneErrorLine) {
    // Set before the provider exists, since its check may read the status as soon as a worker
    // picks it up.
    AnalyticsMobileSdk::SetDependencyStatus(AnalyticsMobileSdk::DependencyStatus::UnavailableMissing);
    // The capture opens before the provider is built so that the error line of its check is
    // counted.
    Log::Capture log;
    FirebaseAnalytic provider(nullptr);
    provider.SendEvent("held, then dropped");
    ThreadPool::Shared().WaitIdle();
    Frames(1);
    // Reports made after the failure are dropped without a log line, so the single line expected
    // below comes from the failed check alone.
    provider.LevelUp(2);
    provider.SendEvent("x");
    EXPECT_FALSE(provider.IsInitialized());
    EXPECT_TRUE(MobileEvents().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("mobile analytics dependencies"));
}

TEST_F(AnalyticProvidersTest, TheSocialNetworkWaitsForItsSdkAndAResumeStartsIt) {
    Start(false);
    Analytic::TutorialComplete();
    EXPECT_TRUE(SocialSdk::Sent().empty());
    // Going into the background must not start the SDK; the resume further down does.
    Analytic::ApplicationPauseChanged(true);
    Settle();
    EXPECT_FALSE(SocialSdk::IsInitialized());
    Analytic::ApplicationPauseChanged(false);
    Settle();
    EXPECT_TRUE(SocialSdk::IsInitialized());
    EXPECT_EQ(SocialSdk::Activations(), 1);
    Analytic::TutorialComplete();
    // One event, not two: the tutorial report made before the SDK was ready is lost, not held and
    // replayed as in mobile analytics.
    EXPECT_EQ(SocialEvents(), Strings{"fb_mobile_tutorial_completion"});
    // With the SDK already running, a resume counts as another activation at once, without waiting
    // for a worker.
    Analytic::ApplicationPauseChanged(false);
    EXPECT_EQ(SocialSdk::Activations(), 2);
}

TEST_F(AnalyticProvidersTest, LoginAndConsentWithdrawalReachTheirServices) {
    Start();
    // One id goes to three places: the mobile SDK's user id, its "playfab_id" property and the
    // attribution customer id.
    Analytic::Login("player-7");
    EXPECT_EQ(AnalyticsMobileSdk::UserId(), "player-7");
    EXPECT_EQ(AnalyticsMobileSdk::UserProperties().at("playfab_id"), "player-7");
    EXPECT_EQ(MobileEvents(), Strings{AnalyticsMobileSdk::kEventLogin});
    EXPECT_EQ(AttributionSdk::CustomerUserId(), "player-7");
    EXPECT_FALSE(AttributionSdk::IsAnonymized());
    Analytic::WithdrawConsent();
    EXPECT_TRUE(AttributionSdk::IsAnonymized());
}

TEST_F(AnalyticProvidersTest, WhatIsSentEndsUpInTheAnalyticsLog) {
    Start();
    Analytic::SendConversionEvent("ad_watched_admob");
    // Flushed before the wait, so that work it puts on the pool is finished when the file is read.
    Analytic::FlushEvents();
    ThreadPool::Shared().WaitIdle();
    Strings services;
    for (const auto& record : AnalyticsLog::Read(AnalyticsLog::kAnalyticsFile))
        if (record.value("event", "") == "ad_watched_admob") services.push_back(record["sdk"]);
    // Sorting makes the check independent of the order in which the services were logged. A
    // service that is missing or logged twice still fails it.
    std::sort(services.begin(), services.end());
    EXPECT_EQ(services, (Strings{"attribution", "engine", "mobile_analytics", "social"}));
}

}  // namespace
