/*
 * Claims a point above the table, spawns the won object and hands it to a coloured effect that
 * holds it there. The point's Active flag is the claim: GetFreeSpace clears it, and OnDespawned or
 * a failed spawn sets it again. When an effect reports its end, the freed point goes to the oldest
 * waiting request.
 */
#include "game_core/table/prizes/SpawnerPrize.h"

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "game_core/Const.h"
#include "game_core/table/prizes/PrizeSpawn.h"
#include "game_core/table/Spawner.h"
#include "game_core/table/SpawnerAreas.h"
#include "platform/engine/Transform.h"

namespace Tollgrove::Spawners {

SpawnerPrize::SpawnerPrize() {
    area_.emplace(PrizeSpawnerArea::LEFT, PrizeSpawnPoint(true, {-1.2f, 1, -1}));
    area_.emplace(PrizeSpawnerArea::MIDDLE, PrizeSpawnPoint(true, {0, 1, -1}));
    area_.emplace(PrizeSpawnerArea::RIGHT, PrizeSpawnPoint(true, {1.2f, 1, -1}));
}

// The returned point is already claimed, so the caller must set Active again if it does not use
// it. With MIDDLE taken, the next call gives RIGHT, then LEFT, then null. The pointer stays valid
// because map entries do not move.
PrizeSpawnPoint* SpawnerPrize::GetFreeSpace() {
    for (PrizeSpawnerArea a : {PrizeSpawnerArea::MIDDLE, PrizeSpawnerArea::RIGHT, PrizeSpawnerArea::LEFT}) {
        PrizeSpawnPoint& point = area_.at(a);
        if (point.Active) {
            point.Active = false;
            return &point;
        }
    }
    return nullptr;
}

void SpawnerPrize::SpawnCoinWithAnimation(const std::string& category, Enums::Sort sort) {
    PrizeSpawnPoint* point = GetFreeSpace();
    if (!point) {
        queue_.emplace_back(category, sort);
        return;
    }
    auto* gift = Spawner::SpawnCoin(category, sort, SpawnerAreas::GeneratePosition(SpawnerAreas::Third()), true);
    if (!gift) {
        // Nothing to show: the point is free again at once.
        point->Active = true;
        return;
    }
    const auto& effects = Const::Game::PrizeSpawnColored;
    auto name = effects.find(sort);
    engine::Transform* effect =
        name != effects.end() ? Spawner::Spawn(Spawner::PARTICLES, name->second) : nullptr;
    PrizeSpawn* spawn = effect ? effect->gameObject()->GetComponent<PrizeSpawn>() : nullptr;
    if (!spawn) {
        // No effect to hang in: the object simply falls onto the table.
        Logger::LogError("No presentation effect for " + category, LoggerGroups::THRONGLE);
        if (effect) Spawner::Despawn(Spawner::PARTICLES, effect);
        point->Active = true;
        return;
    }
    // SetObject reads the point's position and starts the watch that can end the presentation, so
    // the point and the subscription must be in place first.
    spawn->SetPoint(point);
    despawned_[spawn] = spawn->Despawned.Subscribe([this](PrizeSpawn* s) { OnDespawned(s); });
    spawn->SetObject(gift->transform());
}

void SpawnerPrize::OnDespawned(PrizeSpawn* prizeSpawn) {
    despawned_.erase(prizeSpawn);  // the raise runs on a copy of the handlers
    if (PrizeSpawnPoint* point = prizeSpawn->Point()) point->Active = true;
    prizeSpawn->SetPoint(nullptr);
    CheckQueue();
}

// Starts at most one request. Call it with a point free, or the request goes to the back of the
// queue and loses its turn.
void SpawnerPrize::CheckQueue() {
    if (queue_.empty()) return;
    Store::Present next = queue_.front();
    queue_.pop_front();
    SpawnCoinWithAnimation(next.Category, next.Sort);
}

}  // namespace Tollgrove::Spawners
