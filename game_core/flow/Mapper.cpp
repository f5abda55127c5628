/*
 * Builds new Game and Lobby entities from the parsed XML records, in the order of the input, so an
 * entity has the same index as its record. The records are only read, and each one's scene is
 * converted by the scene record itself.
 */
#include "game_core/flow/Mapper.h"

std::vector<std::shared_ptr<Game>> Mapper::ToEntity(const std::vector<GameFlowData::Game>& gamesData) {
    std::vector<std::shared_ptr<Game>> games;
    for (const auto& data : gamesData) {
        auto game = std::make_shared<Game>();
        game->Name = data.Name;
        if (data.Scene) game->Scene = data.Scene->ToEntity();
        games.push_back(std::move(game));
    }
    return games;
}

std::vector<std::shared_ptr<Lobby>> Mapper::ToEntity(const std::vector<GameFlowData::Lobby>& lobbiesData) {
    std::vector<std::shared_ptr<Lobby>> lobbies;
    for (const auto& data : lobbiesData) lobbies.push_back(ToEntity(data));
    return lobbies;
}

std::shared_ptr<Lobby> Mapper::ToEntity(const GameFlowData::Lobby& data) {
    auto lobby = std::make_shared<Lobby>();
    lobby->Name = data.Name;
    // A lobby without a scene in the XML keeps a null Scene.
    if (data.Scene) lobby->Scene = data.Scene->ToEntity();
    return lobby;
}
