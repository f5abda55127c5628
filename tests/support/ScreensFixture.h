#pragma once
// A headless world for the HUD and lobby: a small settings record (levels needing 10, 20 and
// then 30 experience), an initialised Player and helpers to build HUD pieces.
#include <memory>

#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "platform/data/Json.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

class ScreensFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static engine::Json SettingsJson();
    // A manager object with the scene manager and an initialised player, started.
    Player* CreatePlayer();
    Player* player_ = nullptr;
};
