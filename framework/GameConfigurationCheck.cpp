/*
 * Tests whether a parsed configuration can be used, by trial conversion. The settings are built
 * first, then the games and the lobby are converted, and the results are thrown away. The first
 * failure ends the check with its reason in error, which stays untouched on success.
 */
#include "framework/GameConfigurationCheck.h"

#include <vector>

#include "framework/JsonRecord.h"
#include "game_core/Game.h"
#include "game_core/GameSettings.h"
#include "game_core/Lobby.h"

namespace {

template <class T>
bool converts(const engine::Json& tags, const char* key, std::string& error) {
    auto it = tags.find(key);
    if (it == tags.end()) {
        error = std::string("the tag \"") + key + "\" is missing";
        return false;
    }
    try {
        // The conversion is run for its exception alone; the catch below turns that into a false
        // result and a message naming the tag.
        JsonRecords::FromJson<T>(*it, JsonRecords::TagSettings());
        return true;
    } catch (const std::exception& e) {
        error = std::string("the tag \"") + key + "\" does not convert: " + e.what();
        return false;
    }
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
    // The && skips the lobby once the games fail, so error keeps the message about the games.
    return converts<std::vector<Game>>(tags, "games", error) && converts<Lobby>(tags, "lobby", error);
}
