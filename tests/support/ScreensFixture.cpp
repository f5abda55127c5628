/*
 * Puts a small, known settings record into the shared GameContext and, when a test asks, builds a
 * player from it. SetUp clears the shared state before installing the settings, and TearDown
 * clears it again for the next test. CreatePlayer reads the settings back from GameContext, so it
 * has to come after SetUp.
 */
#include "ScreensFixture.h"

#include "framework/startup/ScenesManager.h"
#include "game_core/player/GameInfoHelper.h"
#include "platform/core/ThreadPool.h"

void ScreensFixture::SetUp() {
    EngineFixture::SetUp();
    GameInfoHelper::ResetForTests();
    GameContext::Clear();
    std::string error;
    auto settings = Tollgrove::Config::GameSettings::FromJson(SettingsJson(), &error);
    // Stops here with the parser's message if the record is refused, before any settings are
    // installed.
    ASSERT_TRUE(settings) << error;
    GameContext::SetGameSettings(settings);
}

void ScreensFixture::TearDown() {
    engine::ThreadPool::Shared().WaitIdle();
    GameInfoHelper::ResetForTests();
    GameContext::Clear();
    EngineFixture::TearDown();
}

engine::Json ScreensFixture::SettingsJson() {
    return engine::Json::parse(R"({
        "Coins": 100, "Golds": 5, "Bottles": 2,
        "Rooms": [{"Level": 1}, {"Level": 3}],
        "LevelUps": [
            {"Xp": 0, "Coin": 0, "Gold": 0, "Bonus": "None"},
            {"Xp": 10, "Coin": 50, "Gold": 1, "Bonus": "Walls"},
            {"Xp": 20, "Coin": 80, "Gold": 2, "Bonus": "Shower"},
            {"Xp": 30, "Coin": 90, "Gold": 3, "Bonus": "Walls"}
        ]
    })");
}

Player* ScreensFixture::CreatePlayer() {
    auto* object = engine::GameObject::Create("Managers");
    object->AddComponent<ScenesManager>();
    player_ = object->AddComponent<Player>();
    // Initialised before the frame below runs, so the player already has its settings by then.
    player_->Initialize(*GameContext::GameSettings());
    Frames(1);
    return player_;
}
