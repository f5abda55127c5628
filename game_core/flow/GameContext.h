#pragma once
// Where the current tuning and the game flow are held for everyone to read.
#include <memory>

#include "game_core/flow/GameFlow.h"
#include "game_core/flow/GameSettings.h"

class GameContext {
public:
    static const std::shared_ptr<Tollgrove::Config::GameSettings>& GameSettings() { return gameSettings_; }
    // Installs the new settings first, then lets the old ones raise MadeInvalid, so their
    // listeners already read the new ones.
    static void SetGameSettings(std::shared_ptr<Tollgrove::Config::GameSettings> settings);

    static const std::shared_ptr<::GameFlow>& GameFlow() { return gameFlow_; }
    static void SetGameFlow(std::shared_ptr<::GameFlow> flow) { gameFlow_ = std::move(flow); }

    // Drops both (engine reset in tests).
    static void Clear();

private:
    inline static std::shared_ptr<Tollgrove::Config::GameSettings> gameSettings_;
    inline static std::shared_ptr<::GameFlow> gameFlow_;
};
