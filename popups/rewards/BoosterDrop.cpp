/*
 * Decides whether a reward object is spawned on the table now or stored in the player's data for
 * later. Each entry point first asks whether a room is running with its spawner present. If not,
 * the object goes to the last game's data and is saved at once.
 */
#include "popups/rewards/BoosterDrop.h"

#include "framework/startup/ScenesManager.h"
#include "game_core/catalog/Category.h"
#include "game_core/flow/Game.h"
#include "game_core/player/Player.h"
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

// Away from the table (a puzzle finished in the lobby), the object waits at the collector of the
// room played last and falls in when that room loads.
void KeepForTheLastRoom(const char* category, Sort sort) {
    auto* scenes = ScenesManager::Instance();
    Player* player = Player::Instance();
    auto game = scenes ? scenes->GetLastGame() : nullptr;
    // Without a last game or loaded player data nothing is stored.
    if (!game || !player || !player->Info) return;
    player->AddCoinsData(game->Name, category, sort, 1);
    player->Save(true);
}
}  // namespace

void BoosterDrop::Drop(Sort booster, engine::Vector3 position) {
    if (!InRoom()) {
        // The bar belongs to the gold category and the other sorts to coins.
        if (booster != Sort::None) KeepForTheLastRoom(booster == Sort::Bar ? Category::Gold : Category::Coin, booster);
        return;
    }
    // The given position is not used for a bar, as its presentation picks its own.
    if (booster == Sort::Bar) {
        PresentGoldBar();
        return;
    }
    Spawner::SpawnCoin(Category::Coin, booster, position, true);
}

void BoosterDrop::DropOnTable(Sort booster) {
    // A table position is generated just inside a room; elsewhere the zero vector is a filler,
    // since storing needs no position.
    Drop(booster, InRoom() ? SpawnerAreas::GeneratePosition(SpawnerAreas::Third()) : engine::Vector3{});
}

void BoosterDrop::PresentGoldBar() {
    // Asked again here because callers can come straight to this method without passing through
    // Drop.
    if (!InRoom()) {
        KeepForTheLastRoom(Category::Gold, Sort::Bar);
        return;
    }
    Spawner::SpawnCoin(Category::Gold, Sort::Bar, SpawnerAreas::GeneratePosition(SpawnerAreas::Third()), true);
}
