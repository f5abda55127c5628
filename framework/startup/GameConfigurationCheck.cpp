/*
 * Tests a configuration in steps and stops at the first failure, whose reason goes into error.
 * Shape and settings come first, then converts turns the rooms and the lobby into records, and
 * resolves judges their scenes. The records are locals, so nothing is kept from a check.
 */
#include "framework/startup/GameConfigurationCheck.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/persistence/JsonRecord.h"
#include "game_core/flow/Game.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/flow/Lobby.h"
#include "platform/engine/SceneManager.h"

namespace {

template <class T>
bool converts(const engine::Json& tags, const char* key, T& value, std::string& error) {
    // value is assigned only when the conversion succeeds; a standard exception from it becomes
    // the reason text.
    auto it = tags.find(key);
    if (it == tags.end()) {
        error = std::string("the tag \"") + key + "\" is missing";
        return false;
    }
    try {
        value = JsonRecords::FromJson<T>(*it, JsonRecords::TagSettings());
        return true;
    } catch (const std::exception& e) {
        error = std::string("the tag \"") + key + "\" does not convert: " + e.what();
        return false;
    }
}

// A scene the game can open: named, and either in a bundle or built into the game.
bool resolves(const std::shared_ptr<Scene>& scene) {
    // A bundle address is enough by itself: the scene's name is looked up in the build only when
    // the address is empty.
    return scene && !scene->Name.empty() &&
           (!scene->AssetBundleUrl.empty() || engine::SceneManager::Exists(scene->Name));
}

}  // namespace

bool GameConfigurationCheck::Check(const engine::Json& tags, std::string& error) {
    if (!tags.is_object()) {
        error = "the configuration is not a JSON object";
        return false;
    }
    auto settings = tags.find("game_settings");
    if (settings == tags.end()) {
        error = "the tag \"game_settings\" is missing";
        return false;
    }
    std::string problem;
    if (!Tollgrove::Config::GameSettings::FromJson(*settings, &problem)) {
        error = "the tag \"game_settings\" is not usable: " + problem;
        return false;
    }
    std::vector<std::shared_ptr<Game>> games;
    std::shared_ptr<Lobby> lobby;
    if (!converts(tags, "games", games, error) || !converts(tags, "lobby", lobby, error)) return false;
    // A flow that opens nothing would leave every later start on a blank screen.
    if (std::none_of(games.begin(), games.end(), [](const auto& game) { return game && resolves(game->Scene); })) {
        error = "no room of \"games\" has a scene to open";
        return false;
    }
    // A tag that converts to a null lobby passes; the rooms checked above then give the game
    // something to open.
    if (lobby && !resolves(lobby->Scene)) {
        error = "the tag \"lobby\" has no scene to open";
        return false;
    }
    return true;
}
