#pragma once
// Turns the game-flow XML's rooms and lobbies into the flow's entities.
#include <memory>
#include <vector>

#include "game_core/flow/GameFlowData.h"

class Mapper {
public:
    static std::vector<std::shared_ptr<Game>> ToEntity(const std::vector<GameFlowData::Game>& gamesData);
    static std::vector<std::shared_ptr<Lobby>> ToEntity(const std::vector<GameFlowData::Lobby>& lobbiesData);
    static std::shared_ptr<Lobby> ToEntity(const GameFlowData::Lobby& lobby);
};
