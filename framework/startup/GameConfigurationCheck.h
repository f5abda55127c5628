#pragma once
// The check a downloaded (or stored) tag configuration must pass before the game keeps it: every
// start reads "game_settings", "games" and "lobby", so each must be there and convert to its record,
// at least one room must have a scene to open, and a lobby given must have one too.
#include <string>

#include "platform/data/Json.h"

class GameConfigurationCheck {
public:
    // False with the reason when the configuration would break the game.
    static bool Check(const engine::Json& tags, std::string& error);
};
