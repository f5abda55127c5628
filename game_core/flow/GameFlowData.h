#pragma once
// The game-flow XML as plain records: root "root" (attribute "assetBundles"), elements "Game" and
// "Lobby" (attribute "name", child "Scene") and "Scene" (attributes "ID" and "name": the system
// scenes).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_core/flow/GameFlow.h"

class GameFlowData {
public:
    struct Scene {
        std::string ID;
        std::string Name;
        std::shared_ptr<::Scene> ToEntity() const;
    };
    struct Game {
        std::string Name;
        std::optional<GameFlowData::Scene> Scene;  // a room may lack one
    };
    struct Lobby {
        std::string Name;
        std::optional<GameFlowData::Scene> Scene;
    };

    std::string AssetBundles;  // read and kept; nothing uses it
    std::vector<Game> Games;
    std::vector<Lobby> Lobbies;
    std::vector<Scene> SystemScenes;

    // None, with the reason in `error`, for text that is not such a document.
    static std::optional<GameFlowData> FromXml(const std::string& text, std::string* error = nullptr);

    std::shared_ptr<GameFlow> ToGlobalGameFlow() const;

private:
    std::vector<std::shared_ptr<::Scene>> GetScenes() const;
};
