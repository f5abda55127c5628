/*
 * Checks the facade's own rules with recording providers: who gets a report, what a failing
 * provider does to the others, how conversion events are limited to one per install, and how
 * logged errors turn into reports. Later tests check the milestones that AnalyticHelper derives
 * from launch, coin and day counts. Each provider stores a call as text such as "LevelUp(3)", so
 * the tests compare strings. The operations listed in failOn make a provider fail, and its during
 * callback runs while it reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/persistence/PersistenceManager.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "services/analytics/Analytic.h"
#include "services/analytics/AnalyticHelper.h"
#include "support/EngineFixture.h"
#include "support/RecordingAnalytic.h"

using test::RecordingAnalytic;
using Strings = std::vector<std::string>;

namespace {

// The providers are created with the fixture but not started, so a test can report before the
// start or arm a failure first.
class AnalyticTest : public EngineFixture {
protected:
    // Three providers, so that a failing one in the middle has a neighbour before and after it.
    // The fixture shares ownership, which keeps the records readable after the facade lets go of
    // its providers.
    std::shared_ptr<RecordingAnalytic> first = std::make_shared<RecordingAnalytic>();
    std::shared_ptr<RecordingAnalytic> second = std::make_shared<RecordingAnalytic>();
    std::shared_ptr<RecordingAnalytic> third = std::make_shared<RecordingAnalytic>();

    void Start() { Analytic::StartApplication({first, second, third}); }
    // The names of the events (plain or conversion) that reached the first provider.
    Strings Events() const {
        Strings names;
        for (const auto& c : first->calls) {
            // For "SendEvent(app_open)" the bracket is at 9 and the length is 19, so 19 - 9 - 2 =
            // 8 characters from position 10 give "app_open". A call with several arguments would
            // come back as one string with its commas.
            auto open = c.find('(');
            names.push_back(c.substr(open + 1, c.size() - open - 2));
        }
        return names;
    }
};

TEST_F(AnalyticTest, ReportsBeforeTheStartReachNobodyButConversionsAreStillFlagged) {
    Analytic::SendEvent("early");
    Analytic::LevelUp(2);
    // The sent flag is stored even though there is no provider to receive the event.
    Analytic::SendConversionEvent("coin_dropped_1");
    EXPECT_TRUE(Analytic::WasEventSent("coin_dropped_1"));
    Start();
    // The flag from before the start blocks this call too, so the event does not reach a provider.
    Analytic::SendConversionEvent("coin_dropped_1");
    EXPECT_TRUE(first->calls.empty());
    Analytic::SendEvent("late");
    EXPECT_EQ(first->calls, Strings{"SendEvent(late)"});
}

TEST_F(AnalyticTest, AFailingProviderEndsTheReportForTheProvidersAfterIt) {
    Start();
    // The middle provider fails, which tells the provider served before the failure from the one
    // cut off by it.
    second->failOn = {"LevelUp"};
    Analytic::LevelUp(3);
    EXPECT_EQ(first->calls, Strings{"LevelUp(3)"});
    EXPECT_TRUE(third->calls.empty());
    // Other reports still reach everyone.
    Analytic::ScreenVisit("Lobby");
    EXPECT_EQ(third->calls, Strings{"ScreenVisit(Lobby)"});
}

TEST_F(AnalyticTest, ConversionEventsSkipAFailingProviderAndAreSentOncePerInstall) {
    Start();
    // For conversion events a failure stays with the one provider, unlike LevelUp, where it ends
    // the round.
    second->failOn = {"SendConversionEvent"};
    Analytic::SendConversionEvent("tutorial_completed_or_skipped");
    Analytic::SendConversionEvent("tutorial_completed_or_skipped");
    EXPECT_EQ(first->calls, Strings{"SendConversionEvent(tutorial_completed_or_skipped)"});
    EXPECT_EQ(third->calls, first->calls);
    // The once-per-install flag is kept under the event's own name, and it is set even though one
    // provider failed.
    EXPECT_TRUE(PersistenceManager::GetBool("tutorial_completed_or_skipped", false));
}

TEST_F(AnalyticTest, AFailedPurchaseReportIsLoggedAndTheNextProviderStillGetsIt) {
    Start();
    first->failOn = {"Purchase"};
    // Opened after the start and before the purchase, so the line count covers the purchase alone.
    engine::Log::Capture log;
    Analytic::Purchase("Shop", 0.99, "coins_1", "Coin", "5", "tx-1", "USD");
    EXPECT_EQ(second->Calls("Purchase"), Strings{"Purchase(Shop,0.99,coins_1,Coin,5,tx-1,USD,1)"});
    EXPECT_EQ(third->Calls("Purchase").size(), 1u);
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Matched to the letter: the provider's type name, two spaces, then the message of its
    // failure.
    EXPECT_EQ(lines[0], "[ANALYTIC] Failed to Send Purchase analytic test::RecordingAnalytic  Purchase failed");
    // The error line comes back through the error hook as an error report.
    EXPECT_EQ(second->Calls("SendError").size(), 1u);
}

TEST_F(AnalyticTest, ErrorLinesBecomeErrorReportsWithoutLooping) {
    Start();
    // Lines below error level must leave the hook idle.
    engine::Log::Warning("just a warning");
    engine::Log::Info("just info");
    EXPECT_TRUE(first->calls.empty());
    // A provider that logs an error while it reports one must not start the hook again.
    first->during = [](const std::string& op) {
        if (op == "SendError") engine::Log::Error("provider trouble");
    };
    engine::Log::Error("[UNGROUPED] boom");
    // The line's text is sent with an empty stack. The "provider trouble" line logged during the
    // report adds no second call, for this provider or the third.
    EXPECT_EQ(first->calls, Strings{R"(SendError([UNGROUPED] boom,{"stack":""}))"});
    EXPECT_EQ(third->calls, first->calls);
}

TEST_F(AnalyticTest, ErrorLinesOfOtherThreadsAreNotReported) {
    Start();
    // Joining first means the line has been logged before the check, so the empty record is not
    // just a matter of timing.
    std::thread([] { engine::Log::Error("from the save writer"); }).join();
    EXPECT_TRUE(first->calls.empty());
}

TEST_F(AnalyticTest, AnEngineResetDropsTheProvidersAndTheHook) {
    Start();
    // The reset removes the log hook as well as the providers: neither the event nor the error
    // line below is recorded.
    engine::Engine::Reset();
    Analytic::SendEvent("after reset");
    engine::Log::Error("after reset");
    EXPECT_TRUE(first->calls.empty());
    EXPECT_FALSE(Analytic::IsStarted());
}

TEST_F(AnalyticTest, FormattedEventNames) {
    Start();
    // The placeholders are filled by position, and the number 3 is written as text.
    Analytic::SendEventFormat("Failed to Purchase productId {0} PurchaseFailureReason {1} internetReachability {2}",
                              "coins_1", 3, "NotReachable");
    EXPECT_EQ(first->calls,
              Strings{"SendEvent(Failed to Purchase productId coins_1 PurchaseFailureReason 3 internetReachability NotReachable)"});
}

TEST_F(AnalyticTest, LaunchMilestones) {
    Start();
    // From 10 on the name follows the tens reached: 19 still gives total_time_10_plus and 20 moves
    // to the next. From 30 the last name stays. Zero, negative numbers and the checked launches 5
    // and 9 send nothing.
    struct Case {
        int launch;
        const char* event;  // nullptr: none
    } cases[] = {
        {0, nullptr}, {-3, nullptr}, {1, "app_open"}, {2, "2_times_play"}, {3, "3_times_play"}, {4, "4_times_play"},
        {5, nullptr}, {9, nullptr}, {10, "total_time_10_plus"}, {19, "total_time_10_plus"}, {20, "total_time_20_plus"},
        {29, "total_time_20_plus"}, {30, "total_time_30_plus"}, {31, "total_time_30_plus"},
    };
    for (const Case& c : cases) {
        first->calls.clear();
        AnalyticHelper::SendLaunchNumberAnalytic(c.launch);
        // The launch number is printed on a failure, since all rows share this one check.
        EXPECT_EQ(first->calls, c.event ? Strings{std::string("SendEvent(") + c.event + ")"} : Strings{}) << c.launch;
    }
    // Launch milestones are plain events: the same launch number sends again.
    first->calls.clear();
    AnalyticHelper::SendLaunchNumberAnalytic(1);
    EXPECT_EQ(first->calls.size(), 1u);
}

TEST_F(AnalyticTest, CoinDroppedMilestonesOncePerInstall) {
    Start();
    // The second 10 adds nothing because these are conversion events, already flagged as sent. 2,
    // 11, 99 and 101 add nothing either.
    for (int count : {1, 2, 10, 10, 11, 30, 99, 100, 101}) AnalyticHelper::SendCoinDroppedAnalytic(count);
    EXPECT_EQ(Events(), (Strings{"coin_dropped_1", "coin_dropped_10", "coin_dropped_30", "coin_dropped_100"}));
    // A reinstall starts with fresh preferences: the milestones fire again.
    engine::Preferences::DeleteAll();
    first->calls.clear();
    AnalyticHelper::SendCoinDroppedAnalytic(10);
    EXPECT_EQ(Events(), Strings{"coin_dropped_10"});
}

TEST_F(AnalyticTest, DaysActiveMilestones) {
    Start();
    // The rows depend on their order, because the sent flags carry over from one to the next. Day
    // 3 does not repeat active_more_than_1_day, which day 1 already sent, and day 40 has just the
    // 30-day event left.
    struct Case {
        int day;
        Strings events;
    } cases[] = {
        {0, {}},
        {-1, {}},
        {1, {"one_coin_dropped_on_day_1", "active_more_than_1_day"}},
        {3, {"one_coin_dropped_on_day_3"}},
        {7, {"one_coin_dropped_on_day_7", "active_more_than_7_days"}},
        {7, {}},  // again on day 7: all sent already
        {12, {}},
        {40, {"active_more_than_30_days"}},
    };
    for (const Case& c : cases) {
        // Clears the recorded calls but not the stored flags, which the later rows rely on.
        first->calls.clear();
        AnalyticHelper::SendActiveOnDayAnalytic(c.day);
        EXPECT_EQ(Events(), c.events) << c.day;
    }
}

TEST_F(AnalyticTest, DaysActiveOnDayFortyAloneSendsAllThree) {
    Start();
    // With no flags set, one call catches up on all three thresholds. The coin events belong to
    // days 1, 3 and 7 themselves, so day 40 does not send them.
    AnalyticHelper::SendActiveOnDayAnalytic(40);
    EXPECT_EQ(Events(), (Strings{"active_more_than_1_day", "active_more_than_7_days", "active_more_than_30_days"}));
}

// Needs no fixture, as the conversion works without a running engine. Case matters, and an
// unmatched name gives None; that includes "Helium", although the enum has such a value.
TEST(AnalyticHelperTest, NetworkNamesAreExact) {
    EXPECT_EQ(AnalyticHelper::Convert("AdMob"), AdvertisingNetwork::AdMob);
    EXPECT_EQ(AnalyticHelper::Convert("admob"), AdvertisingNetwork::None);
    EXPECT_EQ(AnalyticHelper::Convert("AppLovin"), AdvertisingNetwork::AppLovin);
    EXPECT_EQ(AnalyticHelper::Convert("Chartboost"), AdvertisingNetwork::Chartboost);
    EXPECT_EQ(AnalyticHelper::Convert("Vungle"), AdvertisingNetwork::Vungle);
    EXPECT_EQ(AnalyticHelper::Convert("Helium"), AdvertisingNetwork::None);
    EXPECT_EQ(AnalyticHelper::Convert(""), AdvertisingNetwork::None);
}

}  // namespace
