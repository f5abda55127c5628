// The store front over the in-app store stand-in.
#include <gtest/gtest.h>

#include "framework/startup/ApplicationManager.h"
#include "game_core/player/GameInfoHelper.h"
#include "game_core/player/Player.h"
#include "platform/core/ThreadPool.h"
#include "platform/net/Network.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/StoreService.h"
#include "services/analytics/Analytic.h"
#include "store/PaymentManager.h"
#include "store/PurchaseLedger.h"
#include "support/EngineFixture.h"
#include "support/RecordingAnalytic.h"

namespace {

class PaymentManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Retries depend on reachability and failure events quote it, so it is pinned here instead
        // of taken from the machine running the tests.
        engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        analytic = std::make_shared<test::RecordingAnalytic>();
        Analytic::StartApplication({analytic});
        // Only the saved statistics matter here.
        player = engine::GameObject::Create("Player")->AddComponent<Player>();
        player->Info = std::make_shared<GameInfo>();
        // PurchaseCount is read through this record, so one is supplied when a new GameInfo comes
        // without it.
        if (!player->Info->Statistic) player->Info->Statistic = std::make_shared<PlayerStatistic>();
        // These hooks are static but capture this fixture, so TearDown has to clear them before
        // the fixture object goes away.
        PaymentManager::ShowWaitView = [this] { ++waitShown; };
        PaymentManager::HideWaitView = [this] { ++waitHidden; };
        PaymentManager::ShowStorePurchaseErrorAlert = [this] { ++errorAlerts; };
    }
    void TearDown() override {
        // The ledger's state is reached through static calls and would otherwise carry over into
        // the next test.
        PurchaseLedger::ResetForTests();
        PaymentManager::ShowWaitView = nullptr;
        PaymentManager::HideWaitView = nullptr;
        PaymentManager::ShowStorePurchaseErrorAlert = nullptr;
        engine::Network::SetOverride(std::nullopt);
        EngineFixture::TearDown();
    }
    // Listeners are attached once the component exists and before any Settle, so answers arriving
    // in later frames are caught. The subscriptions live in the fixture: a second call replaces
    // them and listens to the newest manager only, while bought and refused keep what they already
    // hold.
    PaymentManager* Create() {
        auto* manager = engine::GameObject::Create("PaymentManager")->AddComponent<PaymentManager>();
        succeeded = manager->PurchaseSucceeded.Subscribe([this](const PurchaseArgs& a) { bought.push_back(a.ProductId); });
        failed = manager->PurchaseError.Subscribe([this](const PurchaseErrorArgs& a) { refused.push_back(a.ProductId); });
        return manager;
    }
    // Lets the store's worker answer and hands the answer to the main thread.
    void Settle(int frames = 2) {
        // The order matters: the worker has to finish first so that its answer is waiting when the
        // frame runs. An answer that starts further store work needs another round, which is why
        // tests with longer chains ask for three or four.
        for (int i = 0; i < frames; ++i) {
            engine::ThreadPool::Shared().WaitIdle();
            Frames(1);
        }
    }
    // Counts initialization attempts from the SDK log instead of asking the manager, so failed
    // attempts are included. Records without the expected fields read as empty strings and are
    // skipped.
    int LoggedInitializations() const {
        int n = 0;
        for (const auto& r : engine::AnalyticsLog::Read(engine::AnalyticsLog::kSdkFile))
            if (r.value("sdk", "") == "store" && r.value("event", "") == "initialize") ++n;
        return n;
    }
    bool EventSent(const std::string& prefix) const {
        // rfind with position 0 matches only at the start of the text, so whatever follows the
        // given prefix is left unchecked.
        for (const auto& e : analytic->Calls("SendEvent"))
            if (e.rfind("SendEvent(" + prefix, 0) == 0) return true;
        return false;
    }

    Player* player = nullptr;
    std::shared_ptr<test::RecordingAnalytic> analytic;
    engine::Subscription succeeded, failed;
    std::vector<std::string> bought, refused;
    int waitShown = 0, waitHidden = 0, errorAlerts = 0;
};

// There is no Settle here, so the store has not answered yet. The refusal has to arrive inside the
// Purchase call itself, and the wait view must not open because nothing would be pending.
TEST_F(PaymentManagerTest, BeforeInitialisationAPurchaseFailsAtOnceAndPricesAreEmpty) {
    auto* manager = Create();
    manager->Purchase("coins_1", PurchaseSource::Shop);
    EXPECT_EQ(refused, std::vector<std::string>{"coins_1"});
    EXPECT_EQ(waitShown, 0);
    EXPECT_EQ(manager->GetProductPriceById("coins_1"), "");
    EXPECT_FALSE(manager->IsInitialized());
}

TEST_F(PaymentManagerTest, ASuccessfulPurchaseCountsReportsAndHidesTheWaitView) {
    auto* manager = Create();
    int initialized = 0;
    // Subscribing after Create is early enough, because the store's answer is handed over only
    // while Settle runs frames.
    auto sub = manager->Initialized.Subscribe([&] { ++initialized; });
    Settle();
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(manager->GetProductPriceById("coins_1"), "$0.99");
    EXPECT_EQ(manager->GetProductPriceById("no_such_pack"), "");

    manager->Purchase("coins_1", PurchaseSource::Shop);
    EXPECT_EQ(waitShown, 1);
    EXPECT_TRUE(bought.empty());  // the store answers later, on the main thread
    Settle();
    EXPECT_EQ(bought, std::vector<std::string>{"coins_1"});
    EXPECT_EQ(waitHidden, 1);
    EXPECT_EQ(manager->PurchaseCount(), 1);
    EXPECT_EQ(player->Statistic().PurchaseCount(), 1);
    EXPECT_EQ(manager->LastPurchaseSource, PurchaseSource::Shop);
    // Comparing the whole list checks the number of reports as well as their content: a second
    // report for the same purchase would fail here.
    EXPECT_EQ(analytic->Calls("Purchase"), std::vector<std::string>{"Purchase(Shop,0.99,coins_1,,,sim-1,USD,1)"});
    EXPECT_EQ(errorAlerts, 0);
}

TEST_F(PaymentManagerTest, FailedDeclinedAndCancelledPurchases) {
    struct Case {
        const char* what;
        // Empty means the simulated store is not told to fail; the refusal then comes from the
        // cancelled confirmation or from the unknown product id.
        std::optional<engine::StorePurchaseFailureReason> fail;
        bool ask;
        std::string reason;
        int alerts;  // the player's own cancel closes quietly
    };
    const std::vector<Case> cases = {
        {"declined", engine::StorePurchaseFailureReason::PaymentDeclined, false, "PaymentDeclined", 1},
        {"cancelled in the confirmation", std::nullopt, true, "UserCancelled", 0},
        {"unknown product", std::nullopt, false, "ProductUnavailable", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are assigned in every case, so the decline set up by the first one does
        // not leak into the next.
        engine::StoreService::Simulate().failPurchase = c.fail;
        engine::StoreService::Simulate().askConfirmation = c.ask;
        auto* manager = Create();
        Settle();
        // The fixture's counters run across all cases, so they are zeroed once initialization has
        // settled and then count this purchase alone. bought is left as it is, since no case may
        // add to it.
        refused.clear();
        errorAlerts = waitHidden = 0;
        std::string id = c.reason == "ProductUnavailable" ? "ghost" : "golds_2";
        manager->Purchase(id, PurchaseSource::Offer);
        Settle();
        // With confirmation on, the first Settle only brings the purchase to the question. It
        // stays pending under its product id until Confirm answers, and a further Settle delivers
        // the refusal.
        if (c.ask) {
            EXPECT_EQ(engine::StoreService::PendingConfirmation(), id);
            engine::StoreService::Confirm(false);
            Settle();
        }
        EXPECT_EQ(refused, std::vector<std::string>{id});
        EXPECT_TRUE(bought.empty());
        EXPECT_EQ(errorAlerts, c.alerts);
        // The wait view closes for the quiet cancel too; only the alert depends on the reason.
        EXPECT_EQ(waitHidden, 1);
        EXPECT_EQ(manager->PurchaseCount(), 0);
        EXPECT_TRUE(EventSent("Failed to Purchase productId " + id + " PurchaseFailureReason " + c.reason +
                              " internetReachability ReachableViaLocalAreaNetwork"));
        engine::Destroy(manager->gameObject());
        Frames(1);
    }
}

TEST_F(PaymentManagerTest, ConfirmedPurchaseInTheWindowGoesThrough) {
    engine::StoreService::Simulate().askConfirmation = true;
    auto* manager = Create();
    Settle();
    manager->Purchase("spins_1", PurchaseSource::Shop);
    // This Settle shows that time alone does not complete the purchase: bought stays empty until
    // Confirm(true).
    Settle();
    EXPECT_TRUE(bought.empty());
    engine::StoreService::Confirm(true);
    Settle();
    EXPECT_EQ(bought, std::vector<std::string>{"spins_1"});
}

TEST_F(PaymentManagerTest, APurchaseLeftUnfinishedIsDeliveredAtStartWithAnUnknownSource) {
    // Set before Create so that the purchase is already waiting when the store initializes. The
    // third round in Settle leaves room for the delivery that follows initialization.
    engine::StoreService::Simulate().unfinishedPurchases = {"coins_3"};
    auto* manager = Create();
    Settle(3);
    EXPECT_EQ(bought, std::vector<std::string>{"coins_3"});
    EXPECT_EQ(manager->PurchaseCount(), 1);
    ASSERT_EQ(analytic->Calls("Purchase").size(), 1u);
    // No Purchase call was made in this run, so there is no source to report. The comparison stops
    // after the product id and leaves the rest of the record open.
    EXPECT_EQ(analytic->Calls("Purchase")[0].rfind("Purchase(Unknown,4.99,coins_3,", 0), 0u);
}

TEST_F(PaymentManagerTest, InitialisationRetriesEveryTenSecondsAndWaitsForTheNetwork) {
    engine::StoreService::Simulate().failInitialize = engine::StoreInitializationFailureReason::PurchasingUnavailable;
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    auto* manager = Create();
    Settle();
    EXPECT_EQ(LoggedInitializations(), 1);
    EXPECT_TRUE(EventSent("Failed to Initialize Store  error PurchasingUnavailable internetReachability NotReachable"));

    // With a check every ten seconds, those at about 10 and 20 seconds fall inside this wait. Both
    // find the network missing, so the log still holds one attempt.
    Seconds(25);  // two checks while offline: no new attempt
    Settle();
    EXPECT_EQ(LoggedInitializations(), 1);
    // Both changes are needed: the network lets the next check make an attempt, and clearing the
    // failure lets that attempt succeed.
    engine::StoreService::Simulate().failInitialize.reset();
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Brings the total to about 30.5 seconds, just past the third check at 30.
    Seconds(5.5);
    Settle();
    EXPECT_EQ(LoggedInitializations(), 2);
    EXPECT_TRUE(manager->IsInitialized());
}

TEST_F(PaymentManagerTest, EveryFailureOnlineStartsOneRetry) {
    engine::StoreService::Simulate().failInitialize = engine::StoreInitializationFailureReason::AppNotKnown;
    Create();
    Settle();
    // Slightly more than one retry interval, so exactly one check falls inside. The count then
    // goes 1, 2, 3; if a failed retry left an extra timer running, the second wait would add more
    // than one attempt.
    Seconds(10.5);
    Settle();
    EXPECT_EQ(LoggedInitializations(), 2);
    Seconds(10.5);
    Settle();
    EXPECT_EQ(LoggedInitializations(), 3);
}

TEST_F(PaymentManagerTest, WritingTheSamePurchaseCountRaisesNoChange) {
    auto* manager = Create();
    int changes = 0;
    auto sub = player->Statistic().Changed.Subscribe([&] { ++changes; });
    // A new player's count is already 0, so this writes an equal value. The manager keeps the
    // count in the player's statistics, which is why the change is observed there.
    manager->SetPurchaseCount(0);
    EXPECT_EQ(changes, 0);
    manager->SetPurchaseCount(4);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager->PurchaseCount(), 4);
}

}  // namespace

// The game stops after the store took the money and before the confirmation paid the pack: the
// purchase is in the save, and the next start pays it exactly once.
TEST_F(PaymentManagerTest, APurchaseInterruptedBeforeItsGrantIsGrantedOnceAtTheNextStart) {
    // Gives the test a SessionStart event to raise by hand, which plays the part of the next game
    // start.
    auto* app = engine::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>();
    player->Info->Coins = 100;
    auto* manager = Create();
    Settle();
    ASSERT_TRUE(manager->IsInitialized());
    // Has to come before Purchase: it tells the ledger what the pack is worth, here 1500 coins, so
    // that the record written on delivery can be paid later without the shop.
    PurchaseLedger::Expect("coins_3", 1500, 0);  // what the shop pack says before it buys
    manager->Purchase("coins_3", PurchaseSource::Shop);
    Settle(3);
    ASSERT_EQ(bought, std::vector<std::string>{"coins_3"});
    EXPECT_EQ(player->Coins(), 100);  // granted only when the confirmation closes

    // What the store was told "complete" for is on disk already; nothing is paid yet.
    auto saved = GameInfoHelper::Load(GameInfoHelper::FilePath());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Coins, 100);
    // The unpaid record and the raised purchase count are in the same save while the coins are
    // still 100, so a stop at this point loses neither the purchase nor its reward.
    ASSERT_EQ(saved->Properties[PurchaseLedger::KEY].size(), 1u);
    EXPECT_EQ(saved->Statistic->PurchaseCount(), 1);

    // The next start reads that record; the store has nothing left to deliver.
    player->Info = saved;
    app->SessionStart.Raise();
    // The starting 100 plus the recorded 1500.
    EXPECT_EQ(player->Coins(), 1600);
    EXPECT_TRUE(PurchaseLedger::Unpaid().empty());
    // A second start finds no unpaid record. Paying again would give 3100.
    app->SessionStart.Raise();
    EXPECT_EQ(player->Coins(), 1600);

    auto after = GameInfoHelper::Load(GameInfoHelper::FilePath());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Coins, 1600);
    // The save holds the new coins and no longer holds the record, so loading it again cannot pay
    // twice.
    EXPECT_TRUE(after->Properties[PurchaseLedger::KEY].empty());
    EXPECT_FALSE(PurchaseLedger::Grant("coins_3"));  // the confirmation closing later pays nothing more
    EXPECT_EQ(player->Coins(), 1600);
}

// Delivered before the player's record exists (the store starts before the consent gate): the
// store keeps the purchase until there is a save to write it to.
TEST_F(PaymentManagerTest, APurchaseDeliveredBeforeThereIsASaveWaitsForIt) {
    auto* app = engine::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>();
    // The record is kept aside so that the same one can be given back once the delivery has been
    // held up.
    auto info = player->Info;
    player->Info = nullptr;
    engine::StoreService::Simulate().unfinishedPurchases = {"golds_2"};
    Create();
    Settle(3);
    // The purchase is not announced while it cannot be saved; otherwise the store could regard it
    // as finished with no trace of it on disk.
    EXPECT_TRUE(bought.empty());
    player->Info = info;
    // Info has to be back before this is raised, since the session start is what gets the held
    // purchase moving again. The longer Settle covers the repeated delivery.
    app->SessionStart.Raise();
    Settle(4);
    EXPECT_EQ(bought, std::vector<std::string>{"golds_2"});
    // Expect was never called for this product, yet the purchase is still recorded under its id
    // and waits to be paid.
    ASSERT_EQ(PurchaseLedger::Unpaid().size(), 1u);
    EXPECT_EQ(PurchaseLedger::Unpaid()[0].ProductId, "golds_2");
}
