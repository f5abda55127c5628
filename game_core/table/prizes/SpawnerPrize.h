#pragma once
// The room's prize presentation: a won prize, gold bar, puzzle piece or secret box hangs at one of
// three points above the table before it drops; presentations that find every point taken wait
// in a queue and start, oldest first, as points come free.
#include <deque>
#include <map>
#include <string>

#include "game_core/catalog/Present.h"
#include "game_core/table/prizes/PrizeSpawnPoint.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace Tollgrove::Spawners {

class PrizeSpawn;

class SpawnerPrize : public engine::Behaviour {
public:
    SpawnerPrize();
    void SpawnCoinWithAnimation(const std::string& category, Enums::Sort sort);
    PrizeSpawnPoint* GetFreeSpace();
    void OnDespawned(PrizeSpawn* prizeSpawn);
    void CheckQueue();

    const std::map<PrizeSpawnerArea, PrizeSpawnPoint>& Area() const { return area_; }
    size_t QueueSize() const { return queue_.size(); }

private:
    std::map<PrizeSpawnerArea, PrizeSpawnPoint> area_;
    std::deque<Store::Present> queue_;
    std::map<PrizeSpawn*, engine::Subscription> despawned_;
};

}  // namespace Tollgrove::Spawners
