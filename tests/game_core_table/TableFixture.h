#pragma once
// A headless room: tuning with the table's features, a Player with 100 coins, and helpers that
// build the whole room or put single table objects where a test wants them.
#include <memory>
#include <string>

#include "framework/startup/ScenesManager.h"
#include "game_core/player/Player.h"
#include "game_core/catalog/Sort.h"
#include "game_core/table/coins/Gift.h"
#include "platform/data/Json.h"
#include "support/EngineFixture.h"

class TableFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Feature values by type name ("CoinDropInterval": 2, ...) over the table's defaults; an
    // object value is the feature's whole default state (with "MinLevel" for the feature).
    void InstallSettings(const engine::Json& features = engine::Json::object());
    Player* CreatePlayer();
    // The whole room of the game, built into the active scene and started; without `firstFill`
    // the room counts as filled before, so its table starts empty.
    void BuildRoom(bool firstFill = false);
    // A table object of the room's templates, spawned from the pool at `at` and added to the player.
    Tollgrove::Entity::Gift* Spawn(Tollgrove::Enums::Sort sort, engine::Vector3 at, const std::string& category = "Coin");

    Player* player_ = nullptr;
    // Further settings members for the next InstallSettings ("Puzzles", ...).
    engine::Json extra_ = engine::Json::object();
};
