#pragma once
// A headless world with the game's tuning installed: a small settings record, the game flow of
// two rooms and a lobby, and helpers to create the Player.
#include <memory>
#include <string>

#include "framework/startup/ScenesManager.h"
#include "game_core/DateTime.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlowData.h"
#include "game_core/player/GameInfoHelper.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "platform/data/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

class GameCoreFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Start balances 100 coins, 5 gold bars, 2 bottles; three levels (thresholds 10, 20);
    // features RegenLimit (MinLevel 1, values 50, 60, 70) and SecretBoxMoreOften (MinLevel 5).
    static engine::Json SettingsJson();
    static std::shared_ptr<Tollgrove::Config::GameSettings> Install(const engine::Json& settings);

    // Rooms "Room1" (scene "Scene1") and "Room2" (scene "Scene2"), lobby "Lobby" (scene "LobbyScene").
    static void InstallFlow();
    // Registers the scenes of the flow with the engine and loads one of them.
    void EnterScene(const std::string& name);

    // A manager object with ScenesManager and Player (initialised), started.
    Player* CreatePlayer();
    ScenesManager* Scenes() const { return ScenesManager::Instance(); }

    // Freezes the wall clock used for saved dates.
    void SetNow(DateTime now);
    DateTime now_ = *DateTime::FromParts(2024, 5, 1, 12, 0, 0);
};
