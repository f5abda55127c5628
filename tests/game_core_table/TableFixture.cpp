/*
 * Prepares and clears the state the table tests share: tuning, a player and, on request, a whole
 * room. The calls build on each other: InstallSettings puts the tuning into GameContext,
 * CreatePlayer initialises the player from it, and BuildRoom or Spawn then fill the table. The
 * static state is cleared before and after each test, so nothing carries over between them.
 */
#include "TableFixture.h"

#include "game_core/flow/GameContext.h"
#include "game_core/player/GameInfoHelper.h"
#include "game_core/flow/GameSettings.h"
#include "framework/persistence/PersistenceManager.h"
#include "game_core/table/coins/CoinReplacement.h"
#include "game_core/table/Spawner.h"
#include "game_core/table/TableContent.h"
#include "platform/core/ThreadPool.h"
#include "app/GameBoot.h"

void TableFixture::SetUp() {
    EngineFixture::SetUp();
    GameInfoHelper::ResetForTests();
    GameContext::Clear();
}

void TableFixture::TearDown() {
    // Work still queued on the shared pool could reach the state cleared below, so it is waited
    // out first.
    engine::ThreadPool::Shared().WaitIdle();
    GameInfoHelper::ResetForTests();
    GameContext::Clear();
    EngineFixture::TearDown();
}

void TableFixture::InstallSettings(const engine::Json& overrides) {
    engine::Json values = {{"Walls", 10},          {"NextInCoin", 10},      {"RegenLimit", 100},
                           {"CoinDropInterval", 2}, {"PusherDistance", 50},  {"MegaThrongleCoins", 7},
                           {"ShowerCoins", 3},      {"SilverCoinFromSimpleCoin", 0}, {"ExtraXpOfSpecialCoins", 2},
                           {"ExtraXpOfPrize", 5}};
    // An override replaces the whole value, and a key not in the table is added: PusherDistance 0
    // takes the place of 50, while ShakeUser becomes a new feature.
    for (auto& [key, value] : overrides.items()) values[key] = value;
    engine::Json features = engine::Json::array();
    // A plain number is wrapped, so Walls 10 becomes MinLevel 1 with the default state {"Value":
    // 10}.
    for (auto& [key, value] : values.items())
        features.push_back({{"Type", key},
                            {"MinLevel", value.is_object() ? value.value("MinLevel", 1) : 1},
                            {"Default", value.is_object() ? value : engine::Json{{"Value", value}}}});
    engine::Json json = {{"Coins", 100},
                         {"Golds", 5},
                         {"Rooms", {{{"Level", 1}}}},
                         {"LevelUps",
                          {{{"Xp", 0}, {"Coin", 0}, {"Gold", 0}, {"Bonus", "None"}},
                           {{"Xp", 1000}, {"Coin", 50}, {"Gold", 1}, {"Bonus", "None"}}}},
                         {"Features", features}};
    // Applied last, so an extra member with the name of one built above replaces it entirely.
    for (auto& [key, value] : extra_.items()) json[key] = value;
    std::string error;
    auto settings = Tollgrove::Config::GameSettings::FromJson(json, &error);
    ASSERT_TRUE(settings) << error;
    GameContext::SetGameSettings(settings);
}

Player* TableFixture::CreatePlayer() {
    auto* object = engine::GameObject::Create("Managers");
    object->AddComponent<ScenesManager>();
    player_ = object->AddComponent<Player>();
    // Dereferences the installed settings, so InstallSettings has to come first.
    player_->Initialize(*GameContext::GameSettings());
    TableContent::Register();
    Frames(1);
    return player_;
}

void TableFixture::BuildRoom(bool firstFill) {
    PersistenceManager::SetInt(CoinReplacement::KEY_PREFIX, firstFill ? 0 : 1);
    TableContent::SetScreens(&GameBoot::BuildRoomScreens);  // as the game's start-up does
    TableContent::BuildRoom();
    Frames(2);
}

Tollgrove::Entity::Gift* TableFixture::Spawn(Tollgrove::Enums::Sort sort, engine::Vector3 at,
                                             const std::string& category) {
    TableContent::Register();
    return Tollgrove::Spawners::Spawner::SpawnCoin(category, sort, at, true);
}
