/*
 * Keeps the rooms and lobbies as lists and indexes scenes by Id and Name in one map. The
 * constructor registers the scenes it is given, and SetGames later swaps the rooms and may add a
 * lobby. Level queries scan the room list and skip null entries.
 */
#include "game_core/flow/GameFlow.h"

#include <stdexcept>

#include "framework/log/Logger.h"

GameFlow::GameFlow(std::vector<std::shared_ptr<Scene>> systemScenes, std::vector<std::shared_ptr<Game>> games,
                   std::vector<std::shared_ptr<Lobby>> lobbies)
    : games_(std::move(games)), lobbies_(std::move(lobbies)), systemScenes_(std::move(systemScenes)) {
    // System scenes go first, so they keep their key if a room or lobby scene uses the same one.
    for (const auto& s : systemScenes_) AddScene(s);
    for (const auto& g : games_)
        if (g) AddScene(g->Scene);
    for (const auto& l : lobbies_)
        if (l) AddScene(l->Scene);
}

void GameFlow::AddScene(const std::shared_ptr<Scene>& scene) {
    if (!scene) return;
    if (!scene->Id.empty()) systemScenesMap_.emplace(scene->Id, scene);
    if (!scene->Name.empty()) systemScenesMap_.emplace(scene->Name, scene);
}

const std::shared_ptr<Scene>& GameFlow::GetScene(const std::string& idOrName) const {
    auto it = systemScenesMap_.find(idOrName);
    if (it == systemScenesMap_.end()) throw std::logic_error("Scene with id " + idOrName + " was not found");
    // The reference points into the map, whose entries are neither replaced nor removed, so it
    // holds as long as this object.
    return it->second;
}

std::shared_ptr<Game> GameFlow::TryGetGameByScene(const std::string& sceneName) const {
    for (const auto& g : games_)
        if (g && g->Scene && g->Scene->Name == sceneName) return g;
    return nullptr;
}

std::vector<std::shared_ptr<Game>> GameFlow::GetGamesWithLevel(int currentLevel) const {
    std::vector<std::shared_ptr<Game>> out;
    for (const auto& g : games_)
        if (g && g->Level() == currentLevel) out.push_back(g);
    return out;
}

int GameFlow::GetUnlockedGamesAmount(int currentLevel) const {
    int n = 0;
    // Counts up to and including the level: with rooms at 1, 5 and 10, level 7 gives 2.
    for (const auto& g : games_)
        if (g && g->Level() <= currentLevel) ++n;
    return n;
}

void GameFlow::SetGames(std::vector<std::shared_ptr<Game>> games, const std::vector<Tollgrove::Config::Room>& roomsConfig,
                        std::shared_ptr<Lobby> lobby) {
    if (roomsConfig.empty() && !games.empty())
        Logger::LogError("The game settings give no Rooms: every room keeps unlock level " +
                         std::to_string(games.front() ? games.front()->Level() : 0));
    // With three rooms and two entries, rooms 0 and 1 take their own and room 2 takes entry 1. The
    // empty check also keeps size() - 1 from wrapping around.
    for (size_t i = 0; i < games.size() && !roomsConfig.empty(); ++i)
        if (games[i]) games[i]->RoomConfig = roomsConfig[std::min(i, roomsConfig.size() - 1)];
    games_ = std::move(games);
    if (lobby) {
        lobbies_.push_back(lobby);
        AddScene(lobby->Scene);
    }
}
