#include "popups/rewards/BoosterDrop.h"

#include "framework/startup/ScenesManager.h"
#include "game_core/catalog/Category.h"
#include "game_core/table/Spawner.h"
#include "game_core/table/SpawnerAreas.h"

using Tollgrove::Enums::Sort;
using Tollgrove::Spawners::Spawner;
using Tollgrove::SpawnerAreas;
using Tollgrove::Entity::Category;

namespace {
bool InRoom() {
    auto* scenes = ScenesManager::Instance();
    return scenes && scenes->IsGame() && Spawner::Instance();
}
}  // namespace

void BoosterDrop::Drop(Sort booster, engine::Vector3 position) {
    if (!InRoom()) return;
    if (booster == Sort::Bar) {
        PresentGoldBar();
        return;
    }
    Spawner::SpawnCoin(Category::Coin, booster, position, true);
}

void BoosterDrop::DropOnTable(Sort booster) {
    if (!InRoom()) return;
    Drop(booster, SpawnerAreas::GeneratePosition(SpawnerAreas::Third()));
}

void BoosterDrop::PresentGoldBar() {
    if (!InRoom()) return;
    Spawner::SpawnCoin(Category::Gold, Sort::Bar, SpawnerAreas::GeneratePosition(SpawnerAreas::Third()), true);
}
