/*
 * Covers how the build configuration is read: once per engine, from the package folder, with
 * defaults for absent members and no instance after a failure. It also checks the content that
 * ships in the source tree, by pointing the package folder there instead of at the test's own
 * files. Failures are observed through the captured log, which must name the problem without
 * quoting the file.
 */
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "framework/config/Configuration.h"
#include "framework/startup/GameConfigurationCheck.h"
#include "game_core/flow/GameFlow.h"
#include "platform/storage/Resources.h"
#include "platform/core/Log.h"

namespace {

using ConfigurationTest = ConfigFixture;

TEST_F(ConfigurationTest, LoadedOnceAndVersionDefaultsToOnePointZero) {
    WriteBuild(3, ValidTags());
    const Configuration* first = Configuration::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->configVersion, 3);
    // WriteBuild writes only the version and the server, so this value and the empty adMobId come
    // from the defaults.
    EXPECT_EQ(first->applicationVersion, "1.0");
    EXPECT_EQ(first->adMobId, "");
    // Later reads return the same asset, even when the file changes underneath.
    WriteBuild(4, ValidTags());
    EXPECT_EQ(Configuration::Instance(), first);
    EXPECT_EQ(Configuration::Instance()->configVersion, 3);
}

TEST_F(ConfigurationTest, MissingIsNoneAndTheNextReadTriesAgain) {
    // No file has been written yet. The null result must not be kept, or the read after WriteBuild
    // would still find nothing.
    EXPECT_EQ(Configuration::Instance(), nullptr);
    WriteBuild(2, ValidTags());
    ASSERT_NE(Configuration::Instance(), nullptr);
    EXPECT_EQ(Configuration::Instance()->configVersion, 2);
}

TEST_F(ConfigurationTest, ABrokenAssetIsLoggedWithoutItsContent) {
    // This text breaks off inside the object, so it fails at parsing. The second text below is
    // valid JSON with a list where a string belongs, and so fails later with another message. It
    // is read at all only because the first failure was not remembered.
    engine::Files::WriteText(packageDir / "Configuration" / "Configuration.json",
                             R"({"appsFlyerDevKey": "SECRET-KEY-123", "adMobId": )");
    engine::Log::Capture log;
    EXPECT_EQ(Configuration::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("The build configuration Configuration/Configuration is not a JSON object"));
    // All captured lines from Info up are searched, so the key may not slip out in a less severe
    // message either.
    for (const auto& line : log.Lines(engine::Log::Level::Info)) EXPECT_EQ(line.find("SECRET"), std::string::npos);

    engine::Files::WriteText(packageDir / "Configuration" / "Configuration.json",
                             R"({"appsFlyerDevKey": ["SECRET-KEY-123"]})");
    EXPECT_EQ(Configuration::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("does not fit"));
    for (const auto& line : log.Lines(engine::Log::Level::Info)) EXPECT_EQ(line.find("SECRET"), std::string::npos);
}

TEST(ShippedConfigurationTest, TheRepositoryShipsNoServiceKeysAndNoServer) {
    // There is no fixture here, so the test sets the package folder itself and clears it again at
    // the end.
    engine::Paths::SetPackageDir(COINPUSHER_SOURCE_CONTENT);
    engine::Engine::Reset();  // forget any configuration read from elsewhere
    const Configuration* shipped = Configuration::Instance();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->appsFlyerDevKey, "");
    // The ads stand-in takes any id; the shipped one only says "ads on" and belongs to no network.
    EXPECT_EQ(shipped->adMobId, "local-ads-stand-in");
    EXPECT_EQ(shipped->oneSignalId, "");
    EXPECT_EQ(shipped->configServer, "");
    EXPECT_EQ(shipped->debugConfigServer, "");
    // Only a lower bound is checked, so raising the shipped version does not break the test.
    EXPECT_GE(shipped->configVersion, 1);
    engine::Paths::SetPackageDir({});
}

TEST_F(ConfigurationTest, TheShippedTagsPassTheGamesCheckAndTheGameFlowReads) {
    // The folder is switched before the manager starts, so the manager reads the shipped
    // configuration and follows it to the shipped game flow. Nothing from WriteBuild is involved.
    engine::Paths::SetPackageDir(COINPUSHER_SOURCE_CONTENT);
    engine::Json tags;
    ASSERT_TRUE(engine::ParseJson(engine::Resources::LoadText("Configuration/TagConfig").value_or(""), tags));
    std::string error;
    EXPECT_TRUE(GameConfigurationCheck::Check(tags, error)) << error;
    ResourcesManager* manager = StartManager();
    auto flow = manager->LoadGlobalGameFlow();
    ASSERT_NE(flow, nullptr);
    EXPECT_FALSE(flow->SystemScenes().empty());
}

TEST_F(ConfigurationTest, AMissingGameFlowIsLoggedAndNone) {
    // WriteBuild names no game flow and puts no such file in the package, so the load has nothing
    // to find and must answer null with a log line.
    WriteBuild(1, ValidTags());
    engine::Log::Capture log;
    EXPECT_EQ(StartManager()->LoadGlobalGameFlow(), nullptr);
    EXPECT_TRUE(log.Contains("The game-flow asset is missing"));
}

}  // namespace
