// The bundles the build makes for the package load, and each of their assets is what it says.
#include <gtest/gtest.h>

#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/ContentBuilders.h"
#include "platform/data/Crc32.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "support/EngineFixture.h"

namespace {

class ShippedBundlesTest : public EngineFixture {};

// Walks the index made by the build and loads each listed bundle with its recorded CRC, then each
// asset in it. Content that doesn't match the index, or an asset that can't be decoded or built,
// fails here.
TEST_F(ShippedBundlesTest, EveryShippedBundleLoadsWhole) {
    // Has to come first, since the streaming assets folder is derived from the package folder.
    engine::Paths::SetPackageDir(COINPUSHER_CONTENT_OUT);
    const auto folder = engine::Paths::StreamingAssetsDir();
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(folder / "index.json", text)) << folder;
    engine::Json index;
    ASSERT_TRUE(engine::ParseJson(text, index));
    // Keeps an empty or shortened index from passing because the loop had little to do.
    ASSERT_GE(index.size(), 10u);
    // Templates need a registered builder to load at all. These build nothing and check that the
    // parameters have the expected keys.
    engine::ContentBuilders::RegisterObject("Prize", [](engine::GameObject&, const engine::Json& p) {
        EXPECT_TRUE(p.contains("category") && p.contains("sort"));
    });
    engine::ContentBuilders::RegisterObject("PortalArt", [](engine::GameObject&, const engine::Json& p) {
        EXPECT_TRUE(p.contains("bundle") && p.contains("picture") && p.contains("title"));
    });
    engine::ContentBuilders::RegisterObject("PuzzlePicture", [](engine::GameObject&, const engine::Json& p) {
        EXPECT_TRUE(p.contains("bundle") && p.contains("picture"));
    });
    engine::ContentBuilders::RegisterObject("PrizeIcon", [](engine::GameObject&, const engine::Json& p) { EXPECT_TRUE(p.contains("bundle")); });
    for (const auto& entry : index) {
        const std::string file = entry["file"];
        SCOPED_TRACE(file);
        // Searching backwards from position 0 can match only at the start, so 0 means the address
        // begins with the scheme.
        EXPECT_EQ(entry["url"].get<std::string>().rfind("https://", 0), 0u);
        // Compares the tail: with a 40-character address and a 12-character file name, the text
        // from position 28 on must equal the name.
        EXPECT_EQ(entry["url"].get<std::string>().substr(entry["url"].get<std::string>().size() - file.size()), file);
        auto bundle = engine::AssetBundle::LoadFromFile(folder / file, entry["crc"].get<uint32_t>());
        ASSERT_TRUE(bundle);
        for (const auto& name : bundle->GetAllAssetNames()) EXPECT_TRUE(bundle->LoadAsset(name)) << name;
        bundle->Unload(true);
    }
    engine::Paths::SetPackageDir({});
}

}  // namespace
