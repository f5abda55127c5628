#pragma once
// One of the three places above the table where a won object is presented.
#include "platform/core/Math.h"

namespace Tollgrove::Spawners {

enum class PrizeSpawnerArea { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

class PrizeSpawnPoint {
public:
    PrizeSpawnPoint(bool active, engine::Vector3 position) : Active(active), Position(position) {}
    bool Active;  // free
    engine::Vector3 Position;
};

}  // namespace Tollgrove::Spawners
