/*
 * Builds small bundle files, loads them through AssetBundle and checks what comes out, what is
 * refused and what stays behind after unloading. Bundles, scenes, templates and builders are found
 * by name in state shared across the engine, so a test may have to unload one bundle before
 * another of that name can load. The usual path runs from TestBundle's bytes to a LoadFrom call,
 * then to LoadAsset or SceneManager, and ends in Unload. Log::Capture holds the lines logged
 * during its scope, which lets a test tell one reason for failure from another.
 */
#include <gtest/gtest.h>

#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/ContentBuilders.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "support/EngineFixture.h"
#include "support/TestBundle.h"

using engine::AssetBundle;
using engine::AssetType;
using engine::Json;
using test::TestBundle;

namespace {

class AssetBundleTest : public EngineFixture {};

// Four assets of different kinds under the bundle name "sample". std::move lets the returned
// bundle be moved out of the chain's result while the temporary it started from still exists.
TestBundle Sample() {
    return std::move(TestBundle("sample")
                         .Text("readme", "hello")
                         .Json("info", {{"coins", 5}})
                         .Texture("icon", 3, 2)
                         .Bytes("blob", {1, 2, 3}));
}

TEST_F(AssetBundleTest, AssetsLoadByNameAndType) {
    auto bundle = AssetBundle::LoadFromMemory(Sample().Bytes());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "sample");
    // Names come back in the order they were added, not sorted.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"readme", "info", "icon", "blob"}));

    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("readme")->Text(), "hello");
    EXPECT_EQ((*bundle->LoadAsset<Json>("info"))["coins"], 5);
    auto icon = bundle->LoadAsset<engine::Texture>("icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 3);
    EXPECT_EQ(icon->Height(), 2);
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("blob")->Bytes(), (std::vector<uint8_t>{1, 2, 3}));
    // As what it is.
    EXPECT_EQ(bundle->LoadAsset("icon").Type(), AssetType::Texture);
    EXPECT_EQ(bundle->LoadAsset("info").Type(), AssetType::Json);
    EXPECT_EQ(bundle->LoadAsset("blob").Type(), AssetType::TextAsset);
    // The same object again; nothing for another kind or an unknown name, and no error for it.
    engine::Log::Capture log;
    // Comparing the pointers shows that a second load hands back the object made by the first one.
    EXPECT_EQ(bundle->LoadAsset<engine::Texture>("icon"), icon);
    EXPECT_FALSE(bundle->LoadAsset<engine::Texture>("info"));
    EXPECT_FALSE(bundle->LoadAsset<Json>("icon"));
    EXPECT_FALSE(bundle->LoadAsset<engine::GameObject>("info"));
    EXPECT_FALSE(bundle->LoadAsset("missing"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetBundleTest, CrcOfTheWholeFileIsCheckedWhenGiven) {
    TestBundle sample = Sample();
    // The checksum covers the finished file, so the same value serves for the copy on disk and for
    // the bytes in memory.
    const uint32_t crc = sample.Crc();
    const auto path = DataDir() / "sample.bundle";
    sample.WriteTo(path);

    auto fromFile = AssetBundle::LoadFromFile(path, crc);
    ASSERT_TRUE(fromFile);
    // The name "sample" has to be free again, or the next load would be refused as already loaded
    // whatever its CRC.
    fromFile->Unload(true);
    ASSERT_TRUE(AssetBundle::LoadFromMemory(sample.Bytes(), 0)) << "0 asks for no check";
    // Clears the way for the failures below: with no "sample" loaded, a refusal can come from the
    // checksum, and the final check for an empty list means something.
    AssetBundle::UnloadAllAssetBundles(true);

    engine::Log::Capture log;
    // Flipping the lowest bit or adding 7 gives a value that differs from the real CRC, even if
    // the addition wraps around. Each refusal logs one line, which makes two.
    EXPECT_FALSE(AssetBundle::LoadFromFile(path, crc ^ 1));
    EXPECT_FALSE(AssetBundle::LoadFromMemory(sample.Bytes(), crc + 7));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("CRC mismatch"));
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, DamagedFilesLoadNothingWithAReason) {
    const std::vector<uint8_t> empty;
    // One damaged file: a label for failure messages, the bytes to load, and a piece of text the
    // log must contain.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The rows go from the outside in: the container, then the manifest's presence, syntax and
    // shape, then single entries in it. Each is built to get past the earlier checks, so the
    // reason logged belongs to its own fault.
    const std::vector<Case> cases = {
        {"not a zip", {'h', 'e', 'l', 'l', 'o'}, "not a bundle file"},
        {"no manifest", TestBundle::Zip({{"a.txt", {'x'}}}), "no manifest.json"},
        {"manifest not JSON", TestBundle("x").Manifest("{oops").Bytes(), "manifest.json is not JSON"},
        {"manifest not an object", TestBundle("x").Manifest("[1]").Bytes(), "bad manifest"},
        {"no name", TestBundle("").Text("a", "b").Bytes(), "no \"name\""},
        {"missing file", TestBundle("x").Manifest(R"({"name":"x","assets":[{"name":"a","type":"text","path":"gone"}]})").Bytes(),
         "missing file"},
        {"unknown type", TestBundle("x").Raw("a", "script", {'x'}).Bytes(), "unknown type"},
        {"asset twice", TestBundle("x").Text("a", "1").Text("a", "2").Bytes(), "listed twice"},
        {"scene without builder", TestBundle("x").File("s.json", {'{', '}'}).Manifest(R"({"name":"x","scenes":[{"name":"S","path":"s.json"}]})").Bytes(),
         "naming its \"builder\""},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a reason logged by an earlier row from satisfying a
        // later one.
        engine::Log::Capture log;
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes)) << c.what;
        // The message shows the first logged line, and the test for an empty log keeps it from
        // indexing a line that isn't there.
        EXPECT_TRUE(log.Contains(c.reason)) << c.what << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, DamagedAssetsLoadAsNothing) {
    std::vector<uint8_t> hugePng = TestBundle::Png(1, 1, 0);
    // In a PNG the width is a big-endian number at byte 16, after the 8-byte signature and the
    // length and type of the first chunk. Setting its top byte turns 1 into 0x7f000001, which is
    // 2130706433.
    hugePng[16] = 0x7f;  // the header says 2 billion pixels wide
    auto bundle = AssetBundle::LoadFromMemory(TestBundle("broken")
                                                  .Raw("notPng", "texture", {'x', 'y'})
                                                  .Raw("huge", "texture", hugePng)
                                                  .Raw("badJson", "json", {'{'})
                                                  .Bytes());
    // The bundle loads although three of its assets are bad: their contents are decoded by
    // LoadAsset, not while the bundle is opened.
    ASSERT_TRUE(bundle);
    for (const char* name : {"notPng", "huge", "badJson"}) {
        engine::Log::Capture log;
        EXPECT_FALSE(bundle->LoadAsset(name)) << name;
        EXPECT_EQ(log.Lines().size(), 1u) << name;
    }
    // Asking for a TextAsset skips the JSON parser, so content that can't be parsed can still be
    // inspected.
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("badJson")->Text(), "{") << "its bytes are still readable";
}

TEST_F(AssetBundleTest, OneBundleOfANameAtATime) {
    auto first = AssetBundle::LoadFromMemory(Sample().Bytes());
    ASSERT_TRUE(first);
    {
        engine::Log::Capture log;
        // The name decides, not the bytes or the handle: this second copy is refused while the
        // first is loaded.
        EXPECT_FALSE(AssetBundle::LoadFromMemory(Sample().Bytes()));
        EXPECT_TRUE(log.Contains("already loaded"));
    }
    // Unloading frees the name at once, though the test still holds its pointer. The old object
    // stays readable and reports that it is no longer loaded.
    first->Unload(false);
    EXPECT_FALSE(first->IsLoaded());
    // The returned pointer is dropped here, yet the bundle still counts as loaded on the next
    // line, so its life doesn't depend on the caller keeping a handle.
    EXPECT_TRUE(AssetBundle::LoadFromMemory(Sample().Bytes()));
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}

TEST_F(AssetBundleTest, AsynchronousLoadsEndInTheNextFrame) {
    auto request = AssetBundle::LoadFromMemoryAsync(Sample().Bytes());
    // Even bytes already in memory are not finished within the call; the request completes when a
    // frame runs.
    EXPECT_FALSE(request->IsDone());
    Frames(1);
    ASSERT_TRUE(request->IsDone());
    auto bundle = request->GetAssetBundle();
    ASSERT_TRUE(bundle);

    // A bundle that came from an asynchronous load still needs another frame for each asynchronous
    // asset request.
    auto asset = bundle->LoadAssetAsync("readme", AssetType::TextAsset);
    EXPECT_FALSE(asset->IsDone());
    Frames(1);
    ASSERT_TRUE(asset->IsDone());
    EXPECT_EQ(asset->GetAsset().AsTextAsset()->Text(), "hello");

    engine::Log::Capture log;
    // A missing file also ends in a finished request. Callers must therefore look at the bundle
    // after IsDone, because done doesn't mean loaded.
    auto bad = AssetBundle::LoadFromFileAsync(DataDir() / "none.bundle");
    Frames(1);
    EXPECT_TRUE(bad->IsDone());
    EXPECT_FALSE(bad->GetAssetBundle());
    EXPECT_TRUE(log.Contains("no such file"));
}

TEST_F(AssetBundleTest, BundleScenesLoadByNameThroughTheirBuilder) {
    Json seen;
    // The builder keeps a reference to the local variable seen, so it may run only while this test
    // is active.
    engine::ContentBuilders::RegisterScene("TestRoom", [&](const Json& p) {
        seen = p;
        engine::GameObject::Create("table");
    });
    // One scene of the game itself, so that the count of build scenes below stays 1 if the
    // bundle's scene is kept apart.
    engine::SceneManager::Register(0, "Boot", [] {});
    auto bundle = AssetBundle::LoadFromMemory(TestBundle("room").Scene("Room7", "TestRoom", {{"room", 7}}).Bytes());
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->IsStreamedSceneAssetBundle());
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Room7"});
    EXPECT_EQ(engine::SceneManager::SceneCountInBuildSettings(), 1) << "bundle scenes are not build scenes";

    auto load = engine::SceneManager::LoadSceneAsync("Room7");
    ASSERT_TRUE(load);
    // Scene loading may take several frames. The limit of 10 makes a load that hangs fail the test
    // instead of blocking it.
    for (int i = 0; i < 10 && !load->IsDone(); ++i) Frames(1);
    ASSERT_TRUE(load->IsDone());
    // The parameters written into the bundle reach the builder unchanged, and the object it
    // creates can be found in the new scene.
    EXPECT_EQ(seen["room"], 7);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Room7");
    EXPECT_NE(engine::Engine::Find("table"), nullptr);

    // Takes the bundle's scene name out of SceneManager again, while the name registered by the
    // game stays.
    bundle->Unload(false);
    EXPECT_FALSE(engine::SceneManager::Exists("Room7"));
    EXPECT_TRUE(engine::SceneManager::Exists("Boot"));
}

TEST_F(AssetBundleTest, ABundleCannotReplaceAGameScene) {
    // The game's scene has to be registered first; the bundle then meets a name already taken.
    engine::SceneManager::Register(0, "Lobby", [] {});
    engine::Log::Capture log;
    auto bundle = AssetBundle::LoadFromMemory(TestBundle("lobby").Scene("Lobby", "Whatever").Bytes());
    // A clash costs the bundle that one scene, not the whole load.
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(log.Contains("scene of the game itself"));
    bundle->Unload(true);
    EXPECT_TRUE(engine::SceneManager::Exists("Lobby")) << "unloading leaves the game's scene alone";
}

TEST_F(AssetBundleTest, TemplatesAreBuiltByNamedBuildersAndLeaveWithTheirBundle) {
    int built = 0;
    engine::ContentBuilders::RegisterObject("TestPrize", [&](engine::GameObject& root, const Json& p) {
        ++built;
        root.SetTag(p["tag"].get<std::string>());
    });
    auto bundle = AssetBundle::LoadFromMemory(TestBundle("prizes")
                                                  .Template("CandyRed", "TestPrize", {{"tag", "Prize"}})
                                                  .Template("CandyOdd", "NoSuchBuilder")
                                                  .Bytes());
    ASSERT_TRUE(bundle);
    // The builder named in the bundle makes a prototype, and asking again returns that same
    // prototype. Instantiate then makes separate objects from it, with the tag set by the builder
    // and the asset's name.
    engine::GameObject* prototype = bundle->LoadAsset<engine::GameObject>("CandyRed");
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(prototype->IsPrototype());
    EXPECT_EQ(bundle->LoadAsset<engine::GameObject>("CandyRed"), prototype);
    engine::GameObject* copy = engine::Instantiate(prototype);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Tag(), "Prize");
    EXPECT_EQ(copy->Name(), "CandyRed");
    {
        engine::Log::Capture log;
        // An unknown builder is noticed when the asset is asked for, not when the bundle loads, so
        // CandyRed from the same bundle works.
        EXPECT_EQ(bundle->LoadAsset<engine::GameObject>("CandyOdd"), nullptr);
        EXPECT_TRUE(log.Contains("no object builder \"NoSuchBuilder\""));
    }
    // Unload(true) removes the template from the shared registry. Objects already instantiated are
    // independent of it and survive.
    bundle->Unload(true);
    EXPECT_FALSE(engine::Templates::Exists("CandyRed"));
    EXPECT_FALSE(copy->IsDestroyed()) << "copies live on";
}

TEST_F(AssetBundleTest, UnloadKeepingObjectsLeavesTheirTemplatesUsable) {
    engine::ContentBuilders::RegisterObject("TestPrize", [](engine::GameObject&, const Json&) {});
    TestBundle prizes = std::move(TestBundle("prizes").Template("GemBlue", "TestPrize"));
    auto bundle = AssetBundle::LoadFromMemory(prizes.Bytes());
    ASSERT_NE(bundle->LoadAsset<engine::GameObject>("GemBlue"), nullptr);
    // With false the template outlives its bundle, in contrast to the test above.
    bundle->Unload(false);
    EXPECT_TRUE(engine::Templates::Exists("GemBlue"));
    // Loading the bundle again takes its template over.
    auto again = AssetBundle::LoadFromMemory(prizes.Bytes());
    EXPECT_NE(again->LoadAsset<engine::GameObject>("GemBlue"), nullptr);
    // Now the template goes away, which shows that it belongs to the second bundle and wasn't left
    // ownerless by the first.
    again->Unload(true);
    EXPECT_FALSE(engine::Templates::Exists("GemBlue"));
}

TEST_F(AssetBundleTest, ABundleTemplateCannotReplaceAGameTemplate) {
    engine::Templates::Register("Coin", [](engine::GameObject&) {});
    engine::ContentBuilders::RegisterObject("TestPrize", [](engine::GameObject&, const Json&) {});
    auto bundle = AssetBundle::LoadFromMemory(TestBundle("evil").Template("Coin", "TestPrize").Bytes());
    // Capturing starts after the load because the clash is reported by LoadAsset, where the
    // template would be registered.
    engine::Log::Capture log;
    EXPECT_EQ(bundle->LoadAsset<engine::GameObject>("Coin"), nullptr);
    EXPECT_TRUE(log.Contains("a template of the game itself"));
    // Must remove only what the bundle itself registered; the game's Coin was there before and has
    // to remain.
    bundle->Unload(true);
    EXPECT_TRUE(engine::Templates::Exists("Coin"));
}

TEST_F(AssetBundleTest, AnEngineResetUnloadsEverything) {
    auto bundle = AssetBundle::LoadFromMemory(Sample().Bytes());
    // Reset unloads bundles that callers still point to. Their handles stay valid but report not
    // loaded, and the name can be used again.
    engine::Engine::Reset();
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_TRUE(AssetBundle::LoadFromMemory(Sample().Bytes()));
}

}  // namespace
