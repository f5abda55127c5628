/*
 * Runs the chainable bundle actions and the routine-based bundle loader against a real download
 * manager and a loopback server. Most tests publish or fake a bundle, register its URL, start an
 * action or loader and step frames until it ends. An action passes control on through
 * SetNextAction, so the counter ran_ shows whether the chain went on, and failure events are
 * counted beside it. Checks made right after Execute() or Run(), with no frame stepped, require
 * the work to finish synchronously.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "framework/actions/FunctionalityAction.h"
#include "framework/actions/LinearMultyAction.h"
#include "framework/content/Bundles/Loader.h"
#include "framework/content/CheckAssetBundleAction.h"
#include "framework/content/LoadAssetBundlesAction.h"
#include "game_core/flow/Game.h"
#include "platform/core/Log.h"
#include "platform/net/Network.h"

namespace {

using Names = std::vector<std::string>;

class BundleActionsTest : public ContentFixture {
protected:
    // The base set-up comes first, because the manager has to start under the folders, network
    // state and cache state it puts in place.
    void SetUp() override {
        ContentFixture::SetUp();
        MakeManager();
        host_ = engine::GameObject::Create("View")->AddComponent<Host>();
    }
    // A step that counts its runs, put after the step under test.
    std::shared_ptr<FunctionalityAction> Then() {
        // The lambda captures the fixture, so these steps share one counter: a test that chains
        // several of them reads a running total.
        return std::make_shared<FunctionalityAction>([this] { ++ran_; });
    }
    // Builds a game with three sources of bundles: its scene, one prize item and its portal. An
    // empty string leaves that source without a URL.
    std::shared_ptr<Game> Room(const std::string& scene, const std::string& items, const std::string& portal) {
        auto game = std::make_shared<Game>();
        game->Scene = std::make_shared<Scene>("Room", "");
        game->Scene->AssetBundleUrl = scene;
        game->Portal = std::make_shared<AssetBundleObject>(portal, 0, "Portal");
        game->Prizes = std::make_shared<PrizesData>();
        game->Prizes->Items.emplace_back(items, 0, "Candy");
        return game;
    }
    // Runs a bundle loader to its end on a host behaviour.
    void Run(Bundles::Loader& loader) { handle_ = host_->StartRoutine(loader.Load()); }
    // Reads the handle stored by the latest Run(). A routine that finished inside StartRoutine()
    // already gives false here.
    bool Running() const { return handle_.IsRunning(); }

    class Host : public engine::Behaviour {};
    Host* host_ = nullptr;
    engine::RoutineHandle handle_;
    int ran_ = 0;
};

TEST_F(BundleActionsTest, ACheckOfALoadedBundleFinishesInsideExecute) {
    const std::string url = Publish("room", Bundle("room"));
    Register({url});
    // The load has to be complete before the check is built, since this test is about the path
    // that needs no waiting.
    ASSERT_EQ(LoadAndWait(url), "");
    auto check = std::make_shared<CheckAssetBundleAction>(url, manager_);
    check->SetNextAction(Then());
    check->Execute();
    EXPECT_TRUE(check->Finished());
    EXPECT_EQ(ran_, 1);
}

TEST_F(BundleActionsTest, ACheckWaitsForTheLoadOrStopsTheChainOnFailure) {
    const std::string good = Publish("room", Bundle("room"));
    const std::string bad = server_.Url("/bundles/missing.bundle");
    // The missing bundle is registered too, with CRC 0, so its failure comes from the server's 404
    // and not from the unknown-bundle path.
    Register({good, bad});
    int failed = 0;
    auto ok = std::make_shared<CheckAssetBundleAction>(good, manager_);
    auto broken = std::make_shared<CheckAssetBundleAction>(bad, manager_);
    auto sub = broken->FailedToLoadBundle.Subscribe([&] { ++failed; });
    auto chain = std::make_shared<LinearMultyAction>(ExecutingActionList{ok, broken});
    chain->SetNextAction(Then());
    chain->Execute();
    // No frame has been stepped yet, so the download can't have been answered.
    EXPECT_FALSE(ok->Finished());
    ASSERT_TRUE(WaitUntil([&] { return broken->Finished(); }));
    EXPECT_TRUE(ok->Finished());
    EXPECT_EQ(ok->Error(), "");
    EXPECT_EQ(broken->Error(), "ResponseCode-404");
    EXPECT_EQ(failed, 1);
    // The extra frames give a chain that wrongly went on time to show itself; checking ran_ at
    // once could pass too early.
    Frames(30);
    EXPECT_EQ(ran_, 0) << "nothing behind a failed step runs";
}

TEST_F(BundleActionsTest, ACheckOfABundleNobodyKnowsFailsAtOnce) {
    // An empty URL is refused by the constructor, while a well-formed but unregistered one is
    // accepted and fails only in Execute().
    EXPECT_THROW(CheckAssetBundleAction("", manager_), std::invalid_argument);
    auto check = std::make_shared<CheckAssetBundleAction>("https://nowhere.example/x.bundle", manager_);
    int failed = 0;
    auto sub = check->FailedToLoadBundle.Subscribe([&] { ++failed; });
    check->SetNextAction(Then());
    check->Execute();
    EXPECT_TRUE(check->Finished());
    EXPECT_EQ(check->Error(), "Unknown bundle https://nowhere.example/x.bundle");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ran_, 0);
}

TEST_F(BundleActionsTest, AChainNobodyHoldsStillRunsToItsEnd) {
    const std::string url = Publish("room", Bundle("room"));
    Register({url});
    {
        // The block drops the test's only pointer to the chain while the load is still pending.
        // Something else has to keep the chain alive until then, or the counting step would never
        // run.
        auto chain = std::make_shared<LinearMultyAction>(ExecutingActionList{std::make_shared<CheckAssetBundleAction>(url, manager_), Then()});
        chain->Execute();
    }
    ASSERT_TRUE(WaitUntil([&] { return ran_ == 1; }));
}

TEST_F(BundleActionsTest, ARoomWaitsForItsSceneAndTakesWhatIsOnTheDevice) {
    const std::string scene = Publish("room", Bundle("room"));
    const std::string items = Publish("candy", Bundle("candy"));
    const std::string portal = Publish("portal", Bundle("portal"));
    const std::string standard = Publish("gems", Bundle("gems"));
    Register({scene, items, portal, standard});
    // The candy and gems files are put on the device under the file names of their URLs. The room
    // and portal bundles are not, which sets up the difference between a scene that must be
    // downloaded and extras that are taken only when present.
    manager_->cache->Write("candy.bundle", Bundle("candy").Bytes(), false);
    manager_->cache->Write("gems.bundle", Bundle("gems").Bytes(), false);

    // The standard items are also the room's own: listed twice, the second check finds it loaded.
    auto action = std::make_shared<LoadAssetBundlesAction>(Room(scene, items, portal), Names{standard, items}, manager_);
    action->SetNextAction(Then());
    action->Execute();
    // The order is the scene, the room's own items, then the standard list as passed in. The
    // portal is absent, and items appears twice because duplicates are kept.
    EXPECT_EQ(action->NeededBundles(), (Names{scene, items, standard, items}));
    ASSERT_TRUE(WaitUntil([&] { return ran_ == 1; }));
    EXPECT_TRUE(manager_->IsAssetBundleLoaded(scene));
    EXPECT_TRUE(manager_->IsAssetBundleLoaded(items));
    EXPECT_TRUE(manager_->IsAssetBundleLoaded(standard));
    EXPECT_FALSE(manager_->IsAssetBundleLoaded(portal)) << "not on the device: left to the preload";
    // No request for candy.bundle means it was read from the cached file.
    EXPECT_EQ(server_.Hits("/bundles/candy.bundle"), 0);
    // Ten more frames would reveal a next action that is started a second time.
    Frames(10);
    EXPECT_EQ(ran_, 1);
}

TEST_F(BundleActionsTest, ARoomWhoseSceneIsLoadedGoesOnAtOnce) {
    const std::string scene = Publish("room", Bundle("room"));
    const std::string items = Publish("candy", Bundle("candy"));
    Register({scene, items});
    ASSERT_EQ(LoadAndWait(scene), "");
    // The candy bundle is registered but not on the device, and the empty portal adds nothing.
    // With the scene already loaded, the needed list is empty and the next step runs inside
    // Execute().
    auto action = std::make_shared<LoadAssetBundlesAction>(Room(scene, items, ""), Names{}, manager_);
    action->SetNextAction(Then());
    action->Execute();
    EXPECT_EQ(ran_, 1);
    EXPECT_TRUE(action->NeededBundles().empty());
}

TEST_F(BundleActionsTest, AFailedBundleStopsTheSwitchOnce) {
    const std::string scene = server_.Url("/bundles/missing.bundle");
    Register({scene});
    auto action = std::make_shared<LoadAssetBundlesAction>(Room(scene, "", ""), Names{}, manager_);
    int failed = 0;
    auto sub = action->FailedToLoad.Subscribe([&] { ++failed; });
    action->SetNextAction(Then());
    action->Execute();
    ASSERT_TRUE(WaitUntil([&] { return failed == 1; }));
    // The wait ends at the first failure event, so these frames are there to catch a second one.
    Frames(30);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ran_, 0);
}

// The cases share two counters. ran_ goes to 1 for the scene without a bundle, 2 for the lobby and
// 3 for the bundleless scene without a manager; failed goes to 1 for the null scene and 2 for the
// lobby without a manager.
TEST_F(BundleActionsTest, AScenesBundleIsLoadedWhenItHasOne) {
    const std::string url = Publish("lobby", Bundle("lobby"));
    Register({url});
    auto bundleless = std::make_shared<Scene>("BonusWheel", "");
    auto none = std::make_shared<LoadAssetBundlesAction>(bundleless, manager_);
    none->SetNextAction(Then());
    none->Execute();
    EXPECT_EQ(ran_, 1);

    auto lobby = std::make_shared<Scene>("Lobby", "");
    lobby->AssetBundleUrl = url;
    auto action = std::make_shared<LoadAssetBundlesAction>(lobby, manager_);
    action->SetNextAction(Then());
    action->Execute();
    ASSERT_TRUE(WaitUntil([&] { return ran_ == 2; }));
    EXPECT_TRUE(manager_->IsAssetBundleLoaded(url));

    int failed = 0;
    auto nothing = std::make_shared<LoadAssetBundlesAction>(std::shared_ptr<const Scene>(), manager_);
    auto sub = nothing->FailedToLoad.Subscribe([&] { ++failed; });
    nothing->Execute();
    EXPECT_EQ(failed, 1) << "no scene at all ends at once";

    // Without a download manager a scene that needs no bundle still goes on; one that does fails.
    auto alone = std::make_shared<LoadAssetBundlesAction>(bundleless, nullptr);
    alone->SetNextAction(Then());
    alone->Execute();
    EXPECT_EQ(ran_, 3);
    auto stranded = std::make_shared<LoadAssetBundlesAction>(lobby, nullptr);
    auto sub2 = stranded->FailedToLoad.Subscribe([&] { ++failed; });
    stranded->Execute();
    EXPECT_EQ(failed, 2);
}

TEST_F(BundleActionsTest, ABundleLoaderForALoadedBundleEndsInTheSameFrame) {
    const std::string url = Publish("icons", Bundle("icons"));
    Register({url});
    ASSERT_EQ(LoadAndWait(url), "");
    Bundles::Loader loader(manager_, AssetBundleObject(url, 0, "icon"));
    Run(loader);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(loader.IsDone());
    EXPECT_EQ(loader.Error(), "");
    EXPECT_TRUE(manager_->LoadAssetFromAssetBundle<engine::Texture>("icon", url));
}

TEST_F(BundleActionsTest, ABundleLoaderTriesAgainOnlyOnceTheDeviceIsBackOnline) {
    const auto bytes = Bundle("icons").Bytes();
    server_.Serve("/bundles/icons.bundle", "busy", 503);
    const std::string url = server_.Url("/bundles/icons.bundle");
    // This bundle is served directly and not through Publish(), so no CRC is known for it and it
    // is registered with 0.
    Register({url});
    // The override changes only what the code is told about the network. The loopback server still
    // answers, so the first request really arrives and gets the 503.
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    Bundles::Loader loader(manager_, AssetBundleObject(url, 0, "icon"));
    Run(loader);
    // IsDone() already holds after the failed first attempt while the routine goes on waiting, so
    // Running() is what tells whether the loader has ended.
    ASSERT_TRUE(WaitUntil([&] { return server_.Hits("/bundles/icons.bundle") == 1 && loader.IsDone(); }));
    Seconds(10);
    EXPECT_TRUE(Running()) << "waits while offline";
    EXPECT_EQ(server_.Hits("/bundles/icons.bundle"), 1);

    // The good file is in place before the network comes back; the other way round, the retry
    // could meet the 503 again.
    server_.Serve("/bundles/icons.bundle", std::string(bytes.begin(), bytes.end()));
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(WaitUntil([&] { return !Running(); }));
    EXPECT_EQ(loader.Error(), "");
    EXPECT_EQ(server_.Hits("/bundles/icons.bundle"), 2);
    EXPECT_TRUE(manager_->IsAssetBundleLoaded(url));
}

TEST_F(BundleActionsTest, ABundleLoaderEndsAtOnceOnAnOnlineFailure) {
    const std::string url = server_.Url("/bundles/missing.bundle");
    Register({url});
    Bundles::Loader loader(manager_, AssetBundleObject(url, 0, "icon"));
    Run(loader);
    ASSERT_TRUE(WaitUntil([&] { return !Running(); }));
    EXPECT_EQ(loader.Error(), "ResponseCode-404");
    // While online a failure is final: one request and no retry, unlike the offline case above.
    EXPECT_EQ(server_.Hits("/bundles/missing.bundle"), 1);
}

TEST_F(BundleActionsTest, ADisposedBundleLoaderAsksNoMore) {
    server_.Serve("/bundles/icons.bundle", "busy", 503);
    // The delay keeps the first answer outstanding beyond the two frames below, so Dispose() falls
    // in the middle of a load.
    server_.SetDelay("/bundles/icons.bundle", std::chrono::milliseconds(200));
    const std::string url = server_.Url("/bundles/icons.bundle");
    Register({url});
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    {
        Bundles::Loader loader(manager_, AssetBundleObject(url, 0, "icon"));
        Run(loader);
        Frames(2);
        loader.Dispose();
    }  // the routine outlives the loader safely
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(WaitUntil([&] { return !Running() && manager_->LoadingBundles().empty(); }));
    // The device is online again by now, so a retry that survived Dispose() would show up as a
    // second request.
    Seconds(5);
    EXPECT_TRUE(manager_->LoadingBundles().empty()) << "no second load was asked for";
    EXPECT_EQ(server_.Hits("/bundles/icons.bundle"), 1);
}

TEST_F(BundleActionsTest, ABundleLoaderWithoutAUsableUrlEndsWithAnError) {
    // The capture has to exist before Run(), because the message is logged while the loader runs.
    engine::Log::Capture log;
    Bundles::Loader nameless(manager_, AssetBundleObject("", 0, "Portal7"));
    Run(nameless);
    EXPECT_FALSE(Running());
    EXPECT_EQ(nameless.Error(), "Url is null. Name : Portal7");
    EXPECT_TRUE(log.Contains("[UNGROUPED] Url is null. Name : Portal7"));

    Bundles::Loader unknown(manager_, AssetBundleObject("https://nowhere.example/p.bundle", 0, "Portal7"));
    Run(unknown);
    EXPECT_FALSE(Running());
    EXPECT_EQ(unknown.Error(), "Unknown bundle https://nowhere.example/p.bundle");
}

}  // namespace
