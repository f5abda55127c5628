#pragma once
// One shake of the table: the trembling objects tremble, every object on the table gets an
// impulse toward the collector, the device vibrates, the sound plays; the finish comes once the
// visible objects rest again, or a few seconds after the shake at the latest.
#include <memory>

#include "game_core/table/shake/ShakeItParam.h"
#include "platform/core/Math.h"

class Player;

namespace Minigames::CoinPusher::Logics {

class ShakeItUniversalLogic {
public:
    static constexpr const char* ShakeSound = "Shake";
    // Bodies that never come to rest must not hold the finish back for good.
    static constexpr float LONGEST_WAIT = 3.0f;

    ShakeItUniversalLogic(std::shared_ptr<ShakeItParam> param, Player* player);
    void Update();
    engine::Vector3 Direction() const { return direction_; }

private:
    std::shared_ptr<ShakeItParam> param_;
    Player* player_;
    engine::Vector3 direction_{};
};

}  // namespace Minigames::CoinPusher::Logics
