/*
 * Replacing the settings invalidates the old ones, while Clear releases them without that call.
 */
#include "game_core/flow/GameContext.h"

void GameContext::SetGameSettings(std::shared_ptr<Tollgrove::Config::GameSettings> settings) {
    auto old = std::exchange(gameSettings_, std::move(settings));
    if (old) old->MakeInvalid();
}

void GameContext::Clear() {
    gameSettings_.reset();
    gameFlow_.reset();
}
