// A start on a configuration without usable game settings waits for a newer one and then plays.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigFixture.h"
#include "framework/startup/ApplicationManager.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/Player.h"
#include "platform/core/Log.h"

namespace {

using StartRecoveryTest = ConfigFixture;

// The game is first started with built-in tags that lack game_settings. The start gives up with a
// log line, the periodic check then brings version 2 with usable tags, and the start is completed
// from there without a second call to Initialize.
TEST_F(StartRecoveryTest, AStartWithoutGameSettingsIsRecoveredByTheNextGoodConfiguration) {
    engine::Json broken = ValidTags();
    broken.erase("game_settings");
    WriteBuild(1, broken, ServerBase());
    // Replaces the file from WriteBuild, which has no gameFlow entry. The start needs one, and the
    // asset it names is copied in below because the package folder belongs to the test.
    engine::Json build = {{"configVersion", 1}, {"configServer", ServerBase()}, {"gameFlow", "Configuration/GameFlow"}};
    ASSERT_TRUE(engine::Files::WriteText(packageDir / "Configuration" / "Configuration.json", build.dump()));
    std::filesystem::copy_file(std::filesystem::path(COINPUSHER_SOURCE_CONTENT) / "Configuration" / "GameFlow.xml",
                               packageDir / "Configuration" / "GameFlow.xml");
    ServeConfig(2, ValidTags().dump());
    int ready = 0;
    // Subscribed before anything starts, so a GameReady raised too early would be counted too.
    auto readySub = ApplicationManager::GameReady.Subscribe([&] { ++ready; });

    engine::Log::Capture log;
    StartManager();
    engine::GameObject::Create("ScenesManager")->AddComponent<ScenesManager>();
    engine::GameObject::Create("Player")->AddComponent<Player>();
    auto* application = engine::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>();
    application->Initialize();
    EXPECT_TRUE(log.Contains("can't start without game settings"));
    EXPECT_EQ(ready, 0);

    // Waits for GameReady itself and not for the end of the check, because the game still has to
    // start after the new tags arrive.
    ASSERT_TRUE(FramesUntil([&] { return ready > 0; }));
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(GameContext::GameSettings());
    ASSERT_NE(Player::Instance()->Info, nullptr);
    // The launch number is 1, so the failed attempt was not counted as a launch.
    EXPECT_EQ(Player::Instance()->Statistic().LaunchNumber(), 1);
    EXPECT_NE(application->PushManager(), nullptr);
    // Later configurations are tag updates, not new starts.
    ResourcesManager::Instance()->Changed.Raise();
    EXPECT_EQ(ready, 1);
    // The game context is static and would otherwise carry these settings into later tests.
    GameContext::Clear();
}

}  // namespace
