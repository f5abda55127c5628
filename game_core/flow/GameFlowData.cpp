/*
 * Parses the game-flow XML into plain records, then converts them into the entities of a GameFlow.
 * FromXml sorts the root's children by element name, and ToGlobalGameFlow builds the result from
 * the three lists. A failed parse returns nullopt and, if the caller passed error, a reason.
 */
#include "game_core/flow/GameFlowData.h"

#include <pugixml.hpp>

#include "game_core/flow/Mapper.h"

namespace {

GameFlowData::Scene readScene(const pugi::xml_node& node) {
    // A missing attribute reads as an empty string, and GameFlow registers no scene under an empty
    // key.
    return {node.attribute("ID").as_string(), node.attribute("name").as_string()};
}

std::optional<GameFlowData::Scene> childScene(const pugi::xml_node& node) {
    pugi::xml_node scene = node.child("Scene");
    if (!scene) return std::nullopt;
    return readScene(scene);
}

}  // namespace

std::shared_ptr<Scene> GameFlowData::Scene::ToEntity() const { return std::make_shared<::Scene>(Name, ID); }

std::optional<GameFlowData> GameFlowData::FromXml(const std::string& text, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        if (error) *error = std::string("not XML: ") + parsed.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("root");
    if (!root) {
        if (error) *error = "no root element \"root\"";
        return std::nullopt;
    }
    GameFlowData data;
    data.AssetBundles = root.attribute("assetBundles").as_string();
    // Just direct children are read: a Scene here is a system scene, while one inside a Game or
    // Lobby belongs to that parent. Other element names are ignored.
    for (pugi::xml_node node : root.children()) {
        std::string name = node.name();
        if (name == "Game") {
            // A room may lack a Scene and is kept without one; a lobby without one fails the whole
            // parse.
            data.Games.push_back({node.attribute("name").as_string(), childScene(node)});
        } else if (name == "Lobby") {
            auto scene = childScene(node);
            if (!scene) {
                if (error) *error = std::string("the lobby \"") + node.attribute("name").as_string() + "\" has no Scene";
                return std::nullopt;
            }
            data.Lobbies.push_back({node.attribute("name").as_string(), scene});
        } else if (name == "Scene") {
            data.SystemScenes.push_back(readScene(node));
        }
    }
    return data;
}

std::vector<std::shared_ptr<Scene>> GameFlowData::GetScenes() const {
    std::vector<std::shared_ptr<::Scene>> scenes;
    for (const auto& s : SystemScenes) scenes.push_back(s.ToEntity());
    return scenes;
}

// Makes a new GameFlow on each call.
std::shared_ptr<GameFlow> GameFlowData::ToGlobalGameFlow() const {
    return std::make_shared<GameFlow>(GetScenes(), Mapper::ToEntity(Games), Mapper::ToEntity(Lobbies));
}
