/*
 * Runs a DownloadManager against the fixture's test server and checks what it loads, caches,
 * preloads, announces and writes to its result log. A test usually creates the manager, publishes
 * a bundle, registers its URL and then loads or preloads it, while WaitUntil, Frames or Seconds
 * let time pass. Listen copies the manager's events into vectors that the assertions read, so it
 * has to follow MakeManager and come before the action under test. The server's hit counts tell a
 * download from an answer out of the cache or the package.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ContentFixture.h"
#include "framework/content/AssetBundleLoader.h"
#include "framework/content/PreloadAssetBundleLoader.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/net/Network.h"
#include "platform/storage/Files.h"

namespace {

using ErrorType = DownloadManager::ErrorType;

// Preloads the listed URLs in order, as long as they need it.
class ListPolicy : public IPreloadBundlesProvider {
public:
    ListPolicy(DownloadManager* manager, std::vector<std::string> urls) : manager_(manager), urls_(std::move(urls)) {}
    const std::optional<std::vector<std::string>>& FirstPriorityPreloadList() const override { return priority_; }
    void SetFirstPriorityPreloadList(std::optional<std::vector<std::string>> list) override { priority_ = std::move(list); }
    // Searches from the start of the list on each call and keeps no position, so a URL whose hold
    // has run out gets its old place back. An empty result means that nothing can be fetched right
    // now, not that the list is finished.
    std::optional<std::string> GetAssetBundleToPreload() override {
        for (const auto& url : urls_)
            if (manager_->IsNeedToPreloadAssetBundle(url) && !manager_->IsPreloadBackingOff(url)) return url;
        return std::nullopt;
    }

private:
    // Not owned. The manager is handed this policy as a shared pointer, so the way back stays a
    // plain pointer and the two cannot keep each other alive.
    DownloadManager* manager_;
    std::vector<std::string> urls_;
    // Kept only for the getter and setter above; the choice of the next bundle does not look at
    // it.
    std::optional<std::vector<std::string>> priority_;
};

class DownloadManagerTest : public ContentFixture {
protected:
    void Listen() {
        // URL and error are stored in order of arrival, and an empty error stands for success.
        subs_ += manager_->AssetBundleLoaded().Subscribe([this](const LoadAssetBundleEventArgs& a) { loaded_.push_back({a.AssetBundleUrl, a.Error}); });
        subs_ += manager_->AssetBundlePreloaded().Subscribe([this](const PreloadAssetBundleEventArgs& a) { preloaded_.push_back(a.AssetBundleUrl); });
        subs_ += manager_->AssetBundleLoadingFailed().Subscribe([this](ErrorType e) { failures_.push_back(e); });
    }
    void StartPreload(std::vector<std::string> urls) {
        manager_->StartAssetBundlesPreload(std::make_shared<ListPolicy>(manager_, std::move(urls)));
    }
    // Builds the expected entry of the result log. The date comes from DownloadManager::ResultDate
    // itself, so the tests using this line do not check its format; ResultDatesAreUtc does that
    // with fixed dates.
    std::string Line(const std::string& url, uint32_t crc, const std::string& result) const {
        return "Url: " + url + " Crc: " + std::to_string(crc) + ", Date: " + DownloadManager::ResultDate(std::chrono::system_clock::now()) +
               ", Result: " + result;
    }

    std::vector<std::pair<std::string, std::string>> loaded_;
    std::vector<std::string> preloaded_;
    std::vector<ErrorType> failures_;
    // Declared after the vectors its callbacks write to, so it is destroyed before them.
    engine::SubscriptionSet subs_;
};

TEST_F(DownloadManagerTest, ADownloadIsCachedLoggedAndAnswered) {
    MakeManager();
    Listen();
    const std::string url = Publish("room", Bundle("room"));
    Register({url});
    manager_->LoadAssetBundle(url);
    // The URL is listed as soon as the call returns; no frame has run yet.
    EXPECT_EQ(manager_->LoadingBundles(), std::vector<std::string>{url});
    ASSERT_TRUE(WaitUntil([&] { return !loaded_.empty(); }));
    EXPECT_EQ(loaded_[0], std::make_pair(url, std::string()));
    EXPECT_TRUE(manager_->LoadingBundles().empty());
    EXPECT_TRUE(manager_->IsAssetBundleLoaded(url));
    // The cache knows a bundle by its file name, without host or folder.
    EXPECT_TRUE(manager_->cache->Exists("room.bundle"));
    EXPECT_TRUE(engine::Files::Exists(DataDir() / "data" / "room.bundle"));
    EXPECT_EQ(manager_->LoadAssetFromAssetBundle<engine::TextAsset>("readme", url)->Text(), "bundle room");
    EXPECT_TRUE(failures_.empty());

    const std::string line = Line(url, Crc(url), "Download: Success");
    EXPECT_EQ(manager_->GetAssetBundleStatistic(url), line);
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(DataDir() / "ab.data", text));
    // On disk the log is one JSON object that maps file names to lines. It is read here while the
    // manager still runs, so the entry must be written with the result and not only at shutdown.
    EXPECT_EQ(text, "{\"room.bundle\":\"" + line + "\"}");

    // Loaded: answered before the call returns, without another request.
    manager_->LoadAssetBundle(url);
    EXPECT_EQ(loaded_.size(), 2u);
    EXPECT_EQ(server_.Hits("/bundles/room.bundle"), 1);
}

TEST_F(DownloadManagerTest, TheCacheAndTheResultLogSurviveARestart) {
    MakeManager();
    const std::string url = Publish("room", Bundle("room"));
    Register({url});
    ASSERT_EQ(LoadAndWait(url), "");
    const std::string line = manager_->GetAssetBundleStatistic(url);
    Restart();

    MakeManager();
    // Compared before any load in this session, so the line can only have come from disk and not
    // from a fresh result.
    EXPECT_EQ(manager_->GetAssetBundleStatistic(url), line);
    EXPECT_EQ(manager_->GetAssetBundleStatistic("https://elsewhere.example/other/room.bundle"), line) << "one line per file name";
    // A bundle that was never tried has an empty line.
    EXPECT_EQ(manager_->GetAssetBundleStatistic(server_.Url("/bundles/never.bundle")), "");
    Register({url});
    EXPECT_TRUE(manager_->IsFileCachedOrLocal(url));
    EXPECT_FALSE(manager_->IsNeedToPreloadAssetBundle(url));
    ASSERT_EQ(LoadAndWait(url), "");
    EXPECT_EQ(server_.Hits("/bundles/room.bundle"), 1) << "loaded from the cache";
}

TEST_F(DownloadManagerTest, ALoadFromTheCacheShowsNoProgressAndAPreloadOfACachedFileSendsNothing) {
    MakeManager();
    const std::string url = Publish("room", Bundle("room"));
    Register({url});
    ASSERT_EQ(LoadAndWait(url), "");
    // This gives up the loaded bundle but not its file: the two loaders below still find it in the
    // cache, and the hit count stays at the one request made above.
    manager_->UnloadBundle(url);

    AssetBundleLoader loader(manager_->cache.Get(), url, Crc(url), false);
    loader.Load();
    while (!loader.IsDone()) {
        // Checked before every frame until the loader is done, so a value that rises even briefly
        // during a load from the cache fails the test.
        EXPECT_EQ(loader.Progress(), 0.0f);
        Frames(1);
    }
    EXPECT_EQ(loader.Error(), "");
    EXPECT_TRUE(loader.AssetBundle());
    // The loader was used directly, without the manager, so the test has to unload the bundle
    // itself.
    loader.AssetBundle()->Unload(true);

    PreloadAssetBundleLoader preload(manager_->cache.Get(), url, false);
    preload.Load();
    // A single frame is enough for a file that is already cached.
    Frames(1);
    EXPECT_TRUE(preload.IsDone());
    EXPECT_EQ(preload.Error(), "");
    EXPECT_EQ(server_.Hits("/bundles/room.bundle"), 1);
}

TEST_F(DownloadManagerTest, AWrongCrcFailsFromMemoryAndStoresNothing) {
    MakeManager();
    Listen();
    const std::string url = Publish("room", Bundle("room"));
    // XOR with a nonzero constant always changes the value, so the checksum cannot match by luck.
    // It has to happen before Register, which hands the checksum to the manager.
    crcs_[url] ^= 0x5a5a;
    Register({url});
    engine::Log::Capture log;
    const std::string error = LoadAndWait(url);
    EXPECT_EQ(error, "Failed to load bundle room.bundle from memory");
    EXPECT_FALSE(manager_->IsAssetBundleLoaded(url));
    // The check comes before storing. A bad file left in the cache would be picked up by the next
    // load instead of being downloaded again.
    EXPECT_FALSE(manager_->cache->Exists("room.bundle"));
    // A checksum mismatch after a download is reported as a connection problem; the other type,
    // NotEnoughDiskSpace, is seen when a preload finds no room.
    EXPECT_EQ(failures_, std::vector<ErrorType>{ErrorType::InternetConnection});
    const std::string message = "Failed to load asset bundle: " + url + " error: " + error + " networkState: ReachableViaLocalAreaNetwork";
    EXPECT_TRUE(log.Contains("[ASSET_BUNDLES] " + message));
    EXPECT_EQ(manager_->GetAssetBundleStatistic(url), Line(url, Crc(url), "Download: " + message));
}

TEST_F(DownloadManagerTest, ADamagedCachedFileFailsOnceAndIsFetchedAgain) {
    MakeManager();
    const std::string url = Publish("room", Bundle("room"));
    Register({url});
    ASSERT_EQ(LoadAndWait(url), "");
    manager_->UnloadBundle(url);
    // Overwrites the file behind the cache's back. The cache still lists it, so the next load
    // reads it from there and does not ask the server.
    ASSERT_TRUE(engine::Files::WriteText(DataDir() / "data" / "room.bundle", "not a bundle any more"));

    // The failing load also drops the damaged file. The load after it therefore finds nothing
    // cached and downloads: one request at the start and one here make the 2 hits below.
    EXPECT_EQ(LoadAndWait(url), "Failed to load bundle room.bundle from cache");
    EXPECT_FALSE(manager_->cache->Exists("room.bundle"));
    EXPECT_EQ(LoadAndWait(url), "");
    EXPECT_EQ(server_.Hits("/bundles/room.bundle"), 2);
}

TEST_F(DownloadManagerTest, OnlyCode200IsABundle) {
    MakeManager();
    Listen();
    for (int code : {404, 500, 304, 206, 201}) {
        const std::string path = "/bundles/code" + std::to_string(code) + ".bundle";
        // The body is a real bundle every time, so only the status can make the load fail. That
        // includes 201 and 206, which HTTP counts as successes; a 206 may carry just a part of the
        // file.
        const auto bytes = Bundle("x").Bytes();
        server_.Serve(path, std::string(bytes.begin(), bytes.end()), code);
        const std::string url = server_.Url(path);
        Register({url});
        EXPECT_EQ(LoadAndWait(url), "ResponseCode-" + std::to_string(code));
        EXPECT_FALSE(manager_->cache->Exists(File(url)));
    }
    EXPECT_EQ(failures_.size(), 5u);
}

TEST_F(DownloadManagerTest, AFailureWhileOfflineIsNoErrorLine) {
    MakeManager();
    const std::string url = Publish("room", Bundle("room"));
    Register({url});
    server_.Stop();
    // Both steps are needed: stopping the server makes the request fail, and the override makes
    // the device count as offline when the failure is reported.
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    engine::Log::Capture log;
    const std::string error = LoadAndWait(url);
    EXPECT_NE(error, "");
    EXPECT_NE(error, "<none>");
    // Offline, the failure stays out of the error log but is still recorded in the result log,
    // along with the network state.
    EXPECT_FALSE(log.Contains("[ASSET_BUNDLES]"));
    EXPECT_NE(manager_->GetAssetBundleStatistic(url).find("networkState: NotReachable"), std::string::npos);
}

TEST_F(DownloadManagerTest, AShippedBundleComesFromThePackage) {
    Ship("local", Bundle("local"));
    MakeManager({"local.bundle"});
    const std::string url = "https://content.example/bundles/local.bundle";
    Register({url});
    // A different bundle is cached under the same file name. The text "bundle local" read below
    // shows that the package wins over the cache.
    ASSERT_TRUE(manager_->cache->Write("local.bundle", Bundle("impostor").Bytes(), false));
    EXPECT_FALSE(manager_->IsNeedToPreloadAssetBundle(url));
    EXPECT_EQ(manager_->GetAssetBundlePreloadProgress(url), 1.0f);
    ASSERT_EQ(LoadAndWait(url), "");
    EXPECT_EQ(manager_->LoadAssetFromAssetBundle<engine::TextAsset>("readme", url)->Text(), "bundle local");
    // The entry is looked up by the registered address but names the path inside the package, with
    // 0 as its crc.
    EXPECT_EQ(manager_->GetAssetBundleStatistic(url),
              Line(engine::Application::StreamingAssetsPath() + "/local.bundle", 0, "Download: Success"));
}

TEST_F(DownloadManagerTest, AnUnknownBundleIsLoggedAndNotAnswered) {
    MakeManager();
    Listen();
    engine::Log::Capture log;
    manager_->LoadAssetBundle("https://nowhere.example/x.bundle");
    // A few frames give a late answer the chance to arrive; without them the empty list would
    // prove little.
    Frames(5);
    EXPECT_TRUE(log.Contains("Unknown bundle https://nowhere.example/x.bundle"));
    EXPECT_TRUE(loaded_.empty());
    EXPECT_FALSE(manager_->IsAssetBundleRegistered("https://nowhere.example/x.bundle"));
}

TEST_F(DownloadManagerTest, AnUnloadDuringADownloadIsCancelledByALoad) {
    MakeManager();
    Listen();
    const std::string url = Publish("room", Bundle("room"));
    Register({url});
    // The delay keeps the download running while the next three calls are made.
    server_.SetDelay("/bundles/room.bundle", std::chrono::milliseconds(200));
    manager_->LoadAssetBundle(url);
    manager_->UnloadBundle(url);
    manager_->LoadAssetBundle(url);
    ASSERT_TRUE(WaitUntil([&] { return !loaded_.empty(); }));
    // A pending unload takes effect one second after the download ends, as the next test shows.
    // Waiting two seconds would reveal one that was not cancelled, either as a second answer or as
    // a bundle no longer loaded.
    Seconds(2);
    ASSERT_EQ(loaded_.size(), 1u);
    EXPECT_EQ(loaded_[0].second, "");
    EXPECT_TRUE(manager_->IsAssetBundleLoaded(url));
}

TEST_F(DownloadManagerTest, AnUnloadDuringADownloadUnloadsItASecondAfterward) {
    MakeManager();
    Listen();
    const std::string good = Publish("room", Bundle("room"));
    const std::string bad = server_.Url("/bundles/missing.bundle");
    Register({good, bad});
    // The pending unload decides the answer in both cases: the good download and the failed one
    // each end with the error "UnloadBundle" in place of their own result.
    for (const std::string& url : {good, bad}) {
        // The checks read entry 0, so the answer from the previous round has to go first.
        loaded_.clear();
        manager_->LoadAssetBundle(url);
        manager_->UnloadBundle(url);
        ASSERT_TRUE(WaitUntil([&] { return manager_->LoadingBundles().empty(); }));
        // The second is counted from the end of the download, not from the UnloadBundle call, so
        // the clock is read once nothing is loading any more.
        const double ended = engine::Time::GameTime();
        ASSERT_TRUE(WaitUntil([&] { return !loaded_.empty(); }));
        EXPECT_GE(engine::Time::GameTime() - ended, 1.0);
        EXPECT_EQ(loaded_[0].second, "UnloadBundle") << url;
        EXPECT_FALSE(manager_->IsAssetBundleLoaded(url));
    }
}

TEST_F(DownloadManagerTest, AssetsOnlyFromLoadedBundles) {
    MakeManager();
    const std::string url = Publish("room", Bundle("room"));
    Register({url});
    {
        // Each block has its own capture, so its checks cannot be met by messages from an earlier
        // step.
        engine::Log::Capture log;
        EXPECT_FALSE(manager_->LoadAssetFromAssetBundle("readme", url, engine::AssetType::TextAsset));
        EXPECT_TRUE(log.Contains("[ASSET_BUNDLES] Failed to Load Asset readme From a/b room.bundle with error A/b not loaded"));
        // For a bundle that is not loaded there is no request object at all, so callers have to
        // test for null before they poll it.
        EXPECT_EQ(manager_->LoadAssetFromAssetBundleAsync("readme", url, engine::AssetType::TextAsset), nullptr);
        EXPECT_TRUE(log.Contains("[ASSET_BUNDLES] Failed to LoadAssetFromAssetBundleAsync readme " + url));
    }
    ASSERT_EQ(LoadAndWait(url), "");
    {
        engine::Log::Capture log;
        EXPECT_FALSE(manager_->LoadAssetFromAssetBundle("nothing", url, engine::AssetType::Object));
        EXPECT_TRUE(log.Contains("with error asset is null"));
    }
    auto request = manager_->LoadAssetFromAssetBundleAsync("icon", url, engine::AssetType::Texture);
    ASSERT_TRUE(request);
    Frames(1);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetAsset().AsTexture()->Width(), 2);
}

TEST_F(DownloadManagerTest, ThePreloadFillsTheCacheInThePolicysOrder) {
    Ship("shipped", Bundle("shipped"));
    MakeManager({"shipped.bundle"});
    Listen();
    const std::string a = Publish("a", Bundle("a")), b = Publish("b", Bundle("b")), c = Publish("c", Bundle("c"));
    const std::string shipped = server_.Url("/bundles/shipped.bundle");
    Register({a, b, c, shipped});
    ASSERT_EQ(LoadAndWait(b), "");  // loaded bundles are never preloaded
    // The order differs from that of registration, so the result shows whose order counts. The
    // shipped bundle is skipped because it is in the package and b because it is loaded, which
    // leaves c and then a.
    StartPreload({shipped, c, b, a});
    ASSERT_TRUE(WaitUntil([&] { return preloaded_.size() == 2; }));
    EXPECT_EQ(preloaded_, (std::vector<std::string>{c, a}));
    EXPECT_TRUE(manager_->cache->Exists("a.bundle"));
    EXPECT_FALSE(manager_->IsAssetBundleLoaded(a)) << "a preload only stores";
    EXPECT_EQ(server_.Hits("/bundles/shipped.bundle"), 0);
    // The one request is the load above; the preload added none.
    EXPECT_EQ(server_.Hits("/bundles/b.bundle"), 1);
    EXPECT_EQ(manager_->GetAssetBundleStatistic(a), Line(a, Crc(a), "Preload: Success"));
    EXPECT_EQ(manager_->LastPreloadError(), "");
}

TEST_F(DownloadManagerTest, ThePreloadWaitsForTheNetworkAndForLoadsOnDemand) {
    MakeManager();
    Listen();
    const std::string a = Publish("a", Bundle("a")), demand = Publish("demand", Bundle("demand"));
    Register({a, demand});
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    StartPreload({a});
    // Gives the preload time to start wrongly. It must send nothing while the network is not
    // reachable.
    Seconds(3);
    EXPECT_EQ(server_.Hits("/bundles/a.bundle"), 0);

    server_.SetDelay("/bundles/demand.bundle", std::chrono::milliseconds(300));
    // Started before the network comes back, so a load on demand is already running at the first
    // moment the preload could begin. The load itself does not wait for the network state.
    manager_->LoadAssetBundle(demand);
    // A mobile data connection is enough for the preload to go on.
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(WaitUntil([&] { return !loaded_.empty(); }));
    EXPECT_EQ(server_.Hits("/bundles/a.bundle"), 0) << "not while a load on demand runs";
    ASSERT_TRUE(WaitUntil([&] { return !preloaded_.empty(); }));
    EXPECT_EQ(preloaded_, std::vector<std::string>{a});
}

TEST_F(DownloadManagerTest, ALoadOfTheBundleBeingPreloadedWaitsForThePreload) {
    MakeManager();
    Listen();
    const std::string a = Publish("a", Bundle("a"));
    Register({a});
    server_.SetDelay("/bundles/a.bundle", std::chrono::milliseconds(300));
    StartPreload({a});
    // The server counts the request before its delayed answer, so from here on the preload is
    // known to be in flight when the load is asked for.
    ASSERT_TRUE(WaitUntil([&] { return server_.Hits("/bundles/a.bundle") == 1; }));
    // Right after the request the progress may still be 0, so the test only asks that it is not
    // negative.
    EXPECT_GT(manager_->GetAssetBundlePreloadProgress(a), -0.01f);
    manager_->LoadAssetBundle(a);
    ASSERT_TRUE(WaitUntil([&] { return !loaded_.empty(); }));
    EXPECT_EQ(loaded_[0].second, "");
    EXPECT_EQ(preloaded_, std::vector<std::string>{a});
    EXPECT_EQ(server_.Hits("/bundles/a.bundle"), 1) << "the load found the preloaded file";
}

TEST_F(DownloadManagerTest, AFailedPreloadIsLoggedPausesAndBacksOff) {
    MakeManager();
    Listen();
    // Nothing is published under this name, so the server answers 404. No checksum is known
    // either, which is why the expected log line has crc 0.
    const std::string bad = server_.Url("/bundles/bad.bundle");
    Register({bad});
    engine::Log::Capture log;
    StartPreload({bad});
    // The hit is counted when the request arrives, but the error is set only after the answer, so
    // both are awaited.
    ASSERT_TRUE(WaitUntil([&] { return server_.Hits("/bundles/bad.bundle") == 1 && !manager_->LastPreloadError().empty(); }));
    const double first = engine::Time::GameTime();
    EXPECT_EQ(manager_->LastPreloadError(), "ResponseCode-404");
    EXPECT_EQ(failures_, std::vector<ErrorType>{ErrorType::InternetConnection});
    const std::string message = "Failed to preload asset bundle: " + bad + " error: ResponseCode-404 networkState: ReachableViaLocalAreaNetwork";
    EXPECT_TRUE(log.Contains("[ASSET_BUNDLES] " + message));
    EXPECT_EQ(manager_->GetAssetBundleStatistic(bad), Line(bad, 0, "Preload: " + message));
    EXPECT_TRUE(manager_->IsPreloadBackingOff(bad));
    EXPECT_EQ(manager_->GetAssetBundlePreloadProgress(bad), 0.0f);

    ASSERT_TRUE(WaitUntil([&] { return server_.Hits("/bundles/bad.bundle") == 2; }));
    // After the first failure at least two seconds pass before the next attempt.
    EXPECT_GE(engine::Time::GameTime() - first, 2.0);
    // Each failed attempt raises one event, so three entries mean that the third attempt is over
    // and its longer hold has begun.
    ASSERT_TRUE(WaitUntil([&] { return failures_.size() == 3; }));
    const double third = engine::Time::GameTime();
    EXPECT_TRUE(manager_->IsPreloadBackingOff(bad));
    ASSERT_TRUE(WaitUntil([&] { return server_.Hits("/bundles/bad.bundle") == 4; }, 20));
    EXPECT_GE(engine::Time::GameTime() - third, 8.0) << "the third failure holds it back 8 seconds";

    // Cached meanwhile: the next round finds nothing to do and leaves the last error as it was.
    manager_->cache->Write("bad.bundle", Bundle("bad").Bytes(), false);
    Seconds(20);
    EXPECT_EQ(manager_->LastPreloadError(), "ResponseCode-404");
}

TEST_F(DownloadManagerTest, APreloadTheCacheHasNoRoomForIsAFailure) {
    // These limits leave the cache too small for the bundle of 2 * 1024 * 1024 bytes below.
    MakeManager({}, 1, 0);
    Listen();
    const std::string big = Publish("big", Bundle("big", 2 * 1024 * 1024));
    Register({big});
    StartPreload({big});
    ASSERT_TRUE(WaitUntil([&] { return !manager_->LastPreloadError().empty(); }));
    EXPECT_EQ(manager_->LastPreloadError(), "The cache has no room for big.bundle");
    EXPECT_EQ(failures_, std::vector<ErrorType>{ErrorType::NotEnoughDiskSpace}) << "no lost connection to report";
    EXPECT_TRUE(preloaded_.empty());
    EXPECT_FALSE(manager_->cache->Exists("big.bundle"));
    // The two positions agree when the text after "Result: " starts with the preload failure. This
    // leaves the date and the checksum before it, and the rest of the message after it, out of the
    // comparison.
    EXPECT_EQ(manager_->GetAssetBundleStatistic(big).find("Result: Preload: Failed to preload asset bundle: " + big),
              manager_->GetAssetBundleStatistic(big).find("Result: "));
    EXPECT_TRUE(manager_->IsPreloadBackingOff(big));

    // A download the cache has no room for still loads, in memory.
    EXPECT_EQ(LoadAndWait(big), "");
    EXPECT_TRUE(manager_->IsAssetBundleLoaded(big));
}

TEST_F(DownloadManagerTest, APreloadedFileWithAWrongCrcFailsWhenFirstLoaded) {
    MakeManager();
    Listen();
    const std::string a = Publish("a", Bundle("a"));
    // A preload stores the bytes without comparing the checksum. The mismatch comes to light only
    // when the cached file is first loaded, and that load then removes it.
    crcs_[a] += 1;
    Register({a});
    StartPreload({a});
    ASSERT_TRUE(WaitUntil([&] { return !preloaded_.empty(); }));
    EXPECT_TRUE(manager_->cache->Exists("a.bundle"));
    EXPECT_EQ(LoadAndWait(a), "Failed to load bundle a.bundle from cache");
    EXPECT_FALSE(manager_->cache->Exists("a.bundle"));
}

TEST_F(DownloadManagerTest, AskingAboutAnUnregisteredBundleIsLoggedNotFatal) {
    MakeManager();
    engine::Log::Capture log;
    EXPECT_FALSE(manager_->IsNeedToPreloadAssetBundle("https://nowhere.example/x.bundle"));
    EXPECT_FALSE(manager_->IsNeedToPreloadAssetBundle(""));
    EXPECT_TRUE(log.Contains("[UNGROUPED] Critical Error: Failed to check ab https://nowhere.example/x.bundle"));
    // The message says "Critical Error", yet the application keeps running.
    EXPECT_FALSE(engine::Application::IsQuitting());
    EXPECT_FALSE(manager_->IsNeedToPreloadAssetBundle("https://nowhere.example/x.bundle"));
    // Three questions about two addresses: x.bundle and the empty one log a line each, and the
    // repeated x.bundle adds none, which gives 2.
    EXPECT_EQ(log.Lines().size(), 2u) << "one line per address";
}

TEST_F(DownloadManagerTest, ABundleWhoseUrlNamesNoFileIsNotRegistered) {
    MakeManager();
    engine::Log::Capture log;
    // The address ends in a slash, so its file name is empty. Cache and result log use the file
    // name as their key, so such a bundle could not be stored or looked up.
    Register({"https://cdn.example/bundles/"});
    EXPECT_FALSE(manager_->IsAssetBundleRegistered("https://cdn.example/bundles/"));
    EXPECT_TRUE(log.Contains("it names no file"));
}

TEST_F(DownloadManagerTest, ResultDatesAreUtc) {
    using namespace std::chrono;
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text getenv returned. Afterwards the old
    // pointer only tells whether TZ was set at all.
    const std::string saved = old ? old : "";
    setenv("TZ", "Pacific/Kiritimati", 1);  // fourteen hours ahead of UTC
    // Makes the C library read TZ again, so that local time really shifts.
    tzset();
    const std::vector<std::pair<sys_seconds, const char*>> cases = {
        {sys_days{2025y / March / 5}, "05.03.2025"},
        {sys_days{2025y / December / 31} + 23h + 59min, "31.12.2025"},
        {sys_days{2024y / February / 29} + 12h, "29.02.2024"},
    };
    // Local time would give other dates: 23:59 UTC on 31 December is 13:59 on 1 January there, and
    // noon on 29 February is 02:00 on 1 March.
    for (auto [when, text] : cases) EXPECT_EQ(DownloadManager::ResultDate(when), text);
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(DownloadManagerTest, ADamagedResultLogStartsEmpty) {
    // Written before MakeManager, because the manager reads the log when it is created. The text
    // is cut off and also starts an array where the log holds an object.
    ASSERT_TRUE(engine::Files::WriteText(DataDir() / "ab.data", "[1,2"));
    engine::Log::Capture log;
    MakeManager();
    EXPECT_TRUE(log.Contains("[ASSET_BUNDLES] Failed to deserialize Asset Bundles Statistic"));
    EXPECT_EQ(manager_->GetAssetBundleStatistic("https://x.example/a.bundle"), "");
}

}  // namespace
