#pragma once
// Puts table objects on the table from their templates (named by category and sort).
#include <string>

#include "game_core/Sort.h"
#include "game_core/table/Gift.h"
#include "platform/core/Math.h"

namespace Tollgrove::Spawners {

class Spawner {
public:
    // The object, or none (with an error line) when no template of that name makes a table object.
    // With addToPlayer the player's table list takes it.
    static Entity::Gift* SpawnCoin(const std::string& category, Enums::Sort sort, engine::Vector3 position,
                                   engine::Quaternion rotation, bool sendEvents, bool addToPlayer);
};

}  // namespace Tollgrove::Spawners
