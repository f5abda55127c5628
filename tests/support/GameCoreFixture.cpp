/*
 * Builds a small game world in memory on top of the headless engine, with its state held in static
 * places such as GameContext and the DateTime clock. Both SetUp and TearDown clear that state, so
 * nothing passes from one test to the next. A test calls Install first, because InstallFlow and
 * CreatePlayer both dereference the settings it puts in GameContext. EnterScene then moves between
 * the scenes.
 */
#include "GameCoreFixture.h"

#include "platform/core/ThreadPool.h"

void GameCoreFixture::SetUp() {
    EngineFixture::SetUp();
    GameInfoHelper::ResetForTests();
    GameContext::Clear();
    SetNow(now_);
}

void GameCoreFixture::TearDown() {
    // Tasks still running on the shared pool could use the state cleared below, so they have to
    // end first.
    engine::ThreadPool::Shared().WaitIdle();
    GameInfoHelper::ResetForTests();
    // The clock callback holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    DateTime::SetClockForTests(nullptr);
    GameContext::Clear();
    EngineFixture::TearDown();
}

void GameCoreFixture::SetNow(DateTime now) {
    now_ = now;
    // The callback captures the fixture and reads now_ at each call, so a later change to now_
    // shows at once.
    DateTime::SetClockForTests([this] { return now_; });
}

engine::Json GameCoreFixture::SettingsJson() {
    return engine::Json::parse(R"({
        "Coins": 100, "Golds": 5, "Bottles": 2, "GenerationOfflineTime": 300, "SpecialCoinReward": 0,
        "Rooms": [{"Level": 1}, {"Level": 3}],
        "LevelUps": [
            {"Xp": 0, "Coin": 0, "Gold": 0, "Bonus": "None", "SecretBox": {"Coins": {"Min": 10, "Max": 10}, "Golds": {"Min": 0, "Max": 0}}},
            {"Xp": 10, "Coin": 50, "Gold": 1, "Bonus": "Walls", "SecretBox": {"Coins": {"Min": 20, "Max": 30}, "Golds": {"Min": 1, "Max": 2}}},
            {"Xp": 20, "Coin": 80, "Gold": 2, "Bonus": "Shower", "SecretBox": {"Coins": {"Min": 40, "Max": 40}, "Golds": {"Min": 3, "Max": 3}}}
        ],
        "Features": [
            {"Type": "RegenLimit", "MinLevel": 1, "Default": {"Value": 50}, "Upgrades": [{"Value": 60, "Price": 5}, {"Value": 70, "Price": 10}]},
            {"Type": 15, "MinLevel": 5, "Default": {"Value": 1, "Delay": 30}, "Upgrades": [{"Value": 2}, {"Value": 3}, {"Value": 4}, {"Value": 5}]}
        ]
    })");
}

std::shared_ptr<Tollgrove::Config::GameSettings> GameCoreFixture::Install(const engine::Json& json) {
    std::string error;
    auto settings = Tollgrove::Config::GameSettings::FromJson(json, &error);
    // A failed parse is reported with its text but does not end the test; the caller then gets a
    // null pointer.
    EXPECT_TRUE(settings) << error;
    GameContext::SetGameSettings(settings);
    return settings;
}

void GameCoreFixture::InstallFlow() {
    auto data = GameFlowData::FromXml(R"(<root assetBundles="">
        <Scene ID="Boot" name="Boot"/>
        <Lobby name="Lobby"><Scene ID="Lobby" name="LobbyScene"/></Lobby>
    </root>)");
    ASSERT_TRUE(data.has_value());
    auto flow = data->ToGlobalGameFlow();
    auto room = [](const char* name, const char* scene) {
        auto g = std::make_shared<Game>();
        g->Name = name;
        g->Scene = std::make_shared<Scene>(scene, "");
        return g;
    };
    // The two games here stand beside the two entries of Rooms in SettingsJson.
    flow->SetGames({room("Room1", "Scene1"), room("Room2", "Scene2")}, GameContext::GameSettings()->Rooms, nullptr);
    GameContext::SetGameFlow(flow);
}

void GameCoreFixture::EnterScene(const std::string& name) {
    int index = 1;
    for (const char* scene : {"LobbyScene", "Scene1", "Scene2", "BonusWheel"}) {
        if (!engine::SceneManager::Exists(scene)) engine::SceneManager::Register(index, scene, [] {});
        // The index also rises for scenes that are already registered, so a name keeps its number:
        // Scene1 is 2 on the first call and on later ones.
        ++index;
    }
    engine::SceneManager::LoadScene(name);
    Frames(2);
}

Player* GameCoreFixture::CreatePlayer() {
    auto* object = engine::GameObject::Create("Managers");
    object->AddComponent<ScenesManager>();
    auto* player = object->AddComponent<Player>();
    player->Initialize(*GameContext::GameSettings());
    Frames(1);
    return player;
}
