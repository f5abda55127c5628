// The bundles the build makes are the ones the build configuration ships, and the game plays
// them from the package without a network.
#include <gtest/gtest.h>

#include <set>

#include "framework/Configuration.h"
#include "framework/content/Cache.h"
#include "framework/content/DownloadManager.h"
#include "platform/bundles/ContentBuilders.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/Network.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "support/EngineFixture.h"

namespace {

class ShippedContentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetPackageDir(COINPUSHER_CONTENT_OUT);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Paths::SetPackageDir({});
        engine::Network::SetOverride(std::nullopt);
    }
};

TEST_F(ShippedContentTest, TheConfigurationShipsEveryBuiltBundle) {
    const Configuration* config = Configuration::Instance();
    ASSERT_NE(config, nullptr);
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(engine::Paths::StreamingAssetsDir() / "index.json", text));
    engine::Json index;
    ASSERT_TRUE(engine::ParseJson(text, index));
    std::set<std::string> built;
    for (const auto& entry : index) built.insert(entry["file"].get<std::string>());
    EXPECT_EQ(std::set<std::string>(config->localAssetBundles.begin(), config->localAssetBundles.end()), built);
}

TEST_F(ShippedContentTest, ARoomPlaysFromThePackageOffline) {
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    int built = 0;
    engine::ContentBuilders::RegisterScene("Room", [&](const engine::Json& p) { built = p["room"].get<int>(); });
    auto* go = engine::GameObject::Create("DownloadManager");
    auto* manager = go->AddComponent<DownloadManager>();
    manager->Initialize(Configuration::Instance()->localAssetBundles, 150, 100);
    const std::string url = "https://content.coinpusher.example/bundles/room_2.bundle";
    auto data = std::make_shared<AssetBundleData>(url, 0, true);
    manager->RegisterAllAssetBundles({{data->FileName(), data}});
    EXPECT_FALSE(manager->IsNeedToPreloadAssetBundle(url));

    std::string error = "<none>";
    auto sub = manager->AssetBundleLoaded().Subscribe([&](const LoadAssetBundleEventArgs& a) { error = a.Error; });
    manager->LoadAssetBundle(url);
    for (int i = 0; i < 10 && error == "<none>"; ++i) Frames(1);
    ASSERT_EQ(error, "");
    auto load = engine::SceneManager::LoadSceneAsync("Room2");
    ASSERT_TRUE(load);
    for (int i = 0; i < 10 && !load->IsDone(); ++i) Frames(1);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(manager->LoadAssetFromAssetBundle<engine::Texture>("Background", url));
}

}  // namespace
