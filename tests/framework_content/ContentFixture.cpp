/*
 * Sets up the world the content tests run in: a loopback server over a temporary folder, a package
 * folder, and overrides for network and engine cache state. SetUp() comes first, then
 * MakeManager(), and Register() or LoadAndWait() only after that, since they use manager_.
 * Publish() records a CRC for each URL, which Register() later hands to the manager. Waiting is
 * done by stepping frames, so downloads progress only while a test waits.
 */
#include "ContentFixture.h"

#include <chrono>
#include <thread>

#include "framework/content/UrlUtilities.h"
#include "platform/physics/Physics.h"
#include "platform/bundles/Caching.h"
#include "platform/data/Crc32.h"
#include "platform/engine/GameObject.h"
#include "platform/net/Network.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"

void ContentFixture::SetUp() {
    EngineFixture::SetUp();
    // Both folders lie beside the data folder and take its name: "t1" gives "t1-served" and
    // "t1-package". They stay out of the data the cache manages.
    served_ = DataDir().parent_path() / (DataDir().filename().string() + "-served");
    package_ = DataDir().parent_path() / (DataDir().filename().string() + "-package");
    std::filesystem::create_directories(served_);
    std::filesystem::create_directories(package_ / "bundles");
    server_.ServeDirectory("/bundles", served_);
    engine::Paths::SetPackageDir(package_);
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Caching::SetReadyForTests(true);
}

void ContentFixture::TearDown() {
    // The server stops before the folder it serves from is deleted.
    server_.Stop();
    EngineFixture::TearDown();
    engine::Network::SetOverride(std::nullopt);
    engine::Caching::SetReadyForTests(std::nullopt);
    engine::Paths::SetPackageDir({});
    // With an error code, a failed delete doesn't throw out of the tear-down.
    std::error_code ec;
    std::filesystem::remove_all(served_, ec);
    std::filesystem::remove_all(package_, ec);
}

DownloadManager* ContentFixture::MakeManager(const std::vector<std::string>& localBundles, int maxCacheSize, int minFreeSpace) {
    auto* go = engine::GameObject::Create("DownloadManager");
    // The cache is added first, as manager_->cache is used right after the manager is added.
    go->AddComponent<Cache>();
    manager_ = go->AddComponent<DownloadManager>();
    // The lambda reads freeSpace_ at each call, so a test can change it midway.
    manager_->cache->SetFreeSpaceSource([this] { return freeSpace_; });
    manager_->Initialize(localBundles, maxCacheSize, minFreeSpace);
    return manager_;
}

void ContentFixture::Restart() {
    engine::Engine::Reset();
    engine::Physics::Install();
    engine::Preferences::Reset();
    // The old manager is gone with the engine; call MakeManager() before using it again.
    manager_ = nullptr;
}

test::TestBundle ContentFixture::Bundle(const std::string& name, size_t padding) {
    test::TestBundle bundle(name);
    bundle.Text("readme", "bundle " + name).Texture("icon", 2, 2);
    // Incompressible bytes, so the file's size is what the test asks for.
    if (padding) {
        std::vector<uint8_t> noise(padding);
        // A fixed non-zero seed gives the same bytes in each run, while a zero would stay zero
        // under these shifts.
        uint32_t x = 2463534242u;
        for (auto& b : noise) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            b = static_cast<uint8_t>(x);
        }
        bundle.Bytes("padding", std::move(noise));
    }
    return bundle;
}

std::string ContentFixture::Publish(const std::string& name, const test::TestBundle& bundle) {
    const auto bytes = bundle.Bytes();
    engine::Files::WriteBytes(served_ / (name + ".bundle"), bytes);
    std::string url = server_.Url("/bundles/" + name + ".bundle");
    crcs_[url] = engine::Crc32::Compute(bytes.data(), bytes.size());
    return url;
}

void ContentFixture::Ship(const std::string& name, const test::TestBundle& bundle) { bundle.WriteTo(package_ / "bundles" / (name + ".bundle")); }

std::string ContentFixture::File(const std::string& url) const { return UrlUtilities::GetFileNameByUrl(url); }

void ContentFixture::Register(const std::vector<std::string>& urls, bool required) {
    std::map<std::string, std::shared_ptr<AssetBundleData>> all;
    for (const auto& url : urls) {
        auto crc = crcs_.find(url);
        auto data = std::make_shared<AssetBundleData>(url, crc == crcs_.end() ? 0 : crc->second, required);
        // Two URLs with the same file name share one entry, and the later one wins.
        all[data->FileName()] = data;
    }
    manager_->RegisterAllAssetBundles(all);
}

bool ContentFixture::WaitUntil(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds steps no frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string ContentFixture::LoadAndWait(const std::string& url) {
    std::string error = "<none>";
    bool answered = false;
    // Subscribing comes before the request, so an answer given inside LoadAssetBundle() isn't
    // missed.
    auto sub = manager_->AssetBundleLoaded().Subscribe([&](const LoadAssetBundleEventArgs& args) {
        if (args.AssetBundleUrl != url) return;
        error = args.Error;
        answered = true;
    });
    manager_->LoadAssetBundle(url);
    WaitUntil([&] { return answered; });
    return error;
}
