#pragma once
// Every scene the game can load, and the rooms and lobbies the player moves between. Made once
// from the game-flow XML, then given the rooms and lobby of the configuration.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_core/flow/Game.h"
#include "game_core/flow/Lobby.h"
#include "game_core/flow/Room.h"
#include "game_core/flow/Scene.h"

class GameFlow {
public:
    GameFlow(std::vector<std::shared_ptr<Scene>> systemScenes, std::vector<std::shared_ptr<Game>> games,
             std::vector<std::shared_ptr<Lobby>> lobbies);

    const std::vector<std::shared_ptr<Game>>& Games() const { return games_; }
    const std::vector<std::shared_ptr<Lobby>>& Lobbies() const { return lobbies_; }
    const std::vector<std::shared_ptr<Scene>>& SystemScenes() const { return systemScenes_; }

    // By Id or Name; a key never registered throws std::logic_error (a programming error).
    const std::shared_ptr<Scene>& GetScene(const std::string& idOrName) const;
    // The first room whose scene has exactly this name.
    std::shared_ptr<Game> TryGetGameByScene(const std::string& sceneName) const;
    // The rooms that unlock at exactly this level, in order.
    std::vector<std::shared_ptr<Game>> GetGamesWithLevel(int currentLevel) const;
    int GetUnlockedGamesAmount(int currentLevel) const;

    // Room i takes roomsConfig[i] (past its end, the last entry) and the rooms replace the
    // earlier ones; a lobby is appended to the lobbies and its scene registered.
    void SetGames(std::vector<std::shared_ptr<Game>> games, const std::vector<Tollgrove::Config::Room>& roomsConfig,
                  std::shared_ptr<Lobby> lobby);

private:
    // Registers the scene under its Id, then its Name; the first scene under a key keeps it.
    void AddScene(const std::shared_ptr<Scene>& scene);

    std::map<std::string, std::shared_ptr<Scene>> systemScenesMap_;
    std::vector<std::shared_ptr<Game>> games_;
    std::vector<std::shared_ptr<Lobby>> lobbies_;
    std::vector<std::shared_ptr<Scene>> systemScenes_;
};
