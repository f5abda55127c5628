// The bundles the build makes are the ones the build configuration ships, and the game plays
// them from the package without a network.
#include <gtest/gtest.h>

#include <set>

#include "framework/config/Configuration.h"
#include "framework/content/Cache.h"
#include "framework/content/DownloadManager.h"
#include "platform/bundles/ContentBuilders.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/Network.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Resources.h"
#include "platform/bundles/AssetBundle.h"
#include "framework/content/UrlUtilities.h"
#include "support/EngineFixture.h"

namespace {

// Every test here reads index.json and the bundles through the engine's own path functions, so
// SetUp points the package directory at the build's content output. The directory and the network
// override are process-wide, which is why TearDown puts both back.
class ShippedContentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetPackageDir(COINPUSHER_CONTENT_OUT);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Paths::SetPackageDir({});
        // Only the offline test sets this override. Clearing it here also covers a run where a
        // failed ASSERT returned early, because TearDown still runs then.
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
    // Both sides are compared as sets, so order and repeats in localAssetBundles don't matter, but
    // a bundle present on one side only fails the test.
    EXPECT_EQ(std::set<std::string>(config->localAssetBundles.begin(), config->localAssetBundles.end()), built);
}

// Every bundle reference in the built-in tag configuration, with where it was found.
void CollectReferences(const engine::Json& node, const std::string& path, std::vector<std::pair<std::string, engine::Json>>& out) {
    if (node.is_object()) {
        // The node is copied into the list and then still searched below, so a reference nested
        // inside another one is collected too.
        if (node.contains("AssetBundleUrl")) out.emplace_back(path, node);
        for (auto it = node.begin(); it != node.end(); ++it) CollectReferences(*it, path + "/" + it.key(), out);
    } else if (node.is_array()) {
        // Keys add "/key" and array elements add "[i]": the third element under a top-level key
        // Items gets the path "/Items[2]". The tag test picks its check from these path shapes.
        for (size_t i = 0; i < node.size(); ++i) CollectReferences(node[i], path + "[" + std::to_string(i) + "]", out);
    }
}

TEST_F(ShippedContentTest, EveryBundleTheTagsNameShipsWithWhatTheyAskOfIt) {
    auto text = engine::Resources::LoadText("Configuration/TagConfig");
    ASSERT_TRUE(text);
    engine::Json tags;
    ASSERT_TRUE(engine::ParseJson(*text, tags));
    std::vector<std::pair<std::string, engine::Json>> references;
    CollectReferences(tags, "", references);
    // Without a lower bound, a walk that found nothing would let the loop below pass without
    // checking anything.
    ASSERT_GE(references.size(), 10u);
    const auto& shipped = Configuration::Instance()->localAssetBundles;
    for (const auto& [path, ref] : references) {
        SCOPED_TRACE(path);
        const std::string url = ref["AssetBundleUrl"].get<std::string>(), name = engine::JsonValue(ref, "Name", "");
        const std::string file = UrlUtilities::GetFileNameByUrl(url);
        ASSERT_NE(std::find(shipped.begin(), shipped.end(), file), shipped.end()) << url;
        auto bundle = engine::AssetBundle::LoadFromFile(engine::Paths::StreamingAssetsDir() / file);
        ASSERT_TRUE(bundle);
        const auto scenes = bundle->GetAllScenePaths();
        // The size is tested first because on a shorter path the subtraction would wrap around and
        // substr would throw.
        if (path.size() >= 6 && path.substr(path.size() - 6) == "/Scene") {
            EXPECT_NE(std::find(scenes.begin(), scenes.end(), name), scenes.end()) << name;
        } else if (path.find("/Items[") != std::string::npos) {
            // An item's Name is only a prefix: the bundle must hold one asset per colour, so a
            // Name of "Bear" needs BearBlue, BearGreen, BearPurple and BearRed.
            for (const char* colour : {"Blue", "Green", "Purple", "Red"}) EXPECT_TRUE(bundle->Contains(name + colour)) << name << colour;
        } else if (!name.empty()) {
            EXPECT_TRUE(bundle->Contains(name)) << name;
        }
        bundle->Unload(true);
    }
}

TEST_F(ShippedContentTest, ARoomPlaysFromThePackageOffline) {
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    int built = 0;
    // This builder replaces the real room content and records which room number the loaded scene
    // passed in.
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
    // The number comes from the scene's own parameters, so 2 shows that the content of Room2 was
    // built and not just some scene.
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(manager->LoadAssetFromAssetBundle<engine::Texture>("Background", url));
}

}  // namespace
