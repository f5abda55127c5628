/*
 * Decides once, at start, whether the room's table is created or loaded, and then removes its own
 * object. The child placements feed the static pour area on both paths. The decision combines a
 * stored flag for the room with the player's saved gifts. New tables get their special objects at
 * random distinct placements, and a simple coin goes to each remaining one.
 */
#include "game_core/table/coins/CoinReplacement.h"

#include <algorithm>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/MathUtility.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/flow/Game.h"
#include "game_core/player/Player.h"
#include "game_core/table/PourArea.h"
#include "game_core/table/Spawner.h"
#include "platform/engine/Transform.h"

using Tollgrove::Enums::Sort;
using Tollgrove::Spawners::Spawner;

void CoinReplacement::Start() {
    scenesManager_ = ScenesManager::Instance();
    std::vector<engine::Transform*> placements = GetCoinsPlacements();
    InitializePourArea(placements);
    Player* player = Player::Instance();
    if (player) {
        if (IsNeedToCreateCoins()) {
            // Records of the room's earlier coins go before new ones are spawned, so the two sets
            // do not mix.
            player->RemoveCoinsForCurrentGame();
            CreateCoins(placements);
        } else {
            player->LoadTableCoins();
        }
    }
    // The placement list holds raw pointers to children of this object, so all its readers must
    // run before this call.
    engine::Destroy(gameObject());
}

std::vector<engine::Transform*> CoinReplacement::GetCoinsPlacements() const {
    std::vector<engine::Transform*> placements;
    const int count = transform()->ChildCount();
    for (int i = 0; i < count; ++i) {
        // Children are looked up by name, counting from 1, so sibling order does not matter. A gap
        // in the numbering is logged and skipped: with Coin1 and Coin3 as the two children, only
        // Coin1 is found.
        engine::Transform* child = transform()->Find("Coin" + std::to_string(i + 1));
        if (!child) {
            Logger::LogError("No coin placement Coin" + std::to_string(i + 1), LoggerGroups::THRONGLE);
            continue;
        }
        placements.push_back(child);
    }
    return placements;
}

void CoinReplacement::InitializePourArea(const std::vector<engine::Transform*>& placements) {
    // The points are static and would otherwise carry over from the previous room. All of them
    // must be in before the rows and the map are created.
    PourArea::ClearPoints();
    for (engine::Transform* placement : placements) {
        engine::Vector3 p = placement->Position();
        // The height is fixed, so only x and z of a placement count.
        PourArea::AddPoint({p.x, 3.1f, p.z});
    }
    PourArea::CreateRows();
    PourArea::CreateMap();
}

// Outside a game, or with no current game, the name stays empty and the key is the bare prefix.
std::string CoinReplacement::GetKeyForCurrentScene() const {
    std::string name;
    if (scenesManager_ && scenesManager_->IsGame())
        if (auto game = scenesManager_->GetCurrentGame()) name = game->Name;
    return KEY_PREFIX + name;
}

bool CoinReplacement::IsNeedToCreateCoins() const {
    if (PersistenceManager::GetInt(GetKeyForCurrentScene(), 0) == 0) return true;
    // The flag alone is not trusted: a lost or reset save holds no table for the room, and the
    // room would stay empty for good.
    Player* player = Player::Instance();
    // Without a player or a current game the save cannot be examined, so the flag stands and the
    // load path is taken.
    if (!player || !player->Info || !scenesManager_ || !scenesManager_->IsGame()) return false;
    auto game = scenesManager_->GetCurrentGame();
    return game && !player->Info->GetGifts(game->Name);
}

std::vector<CoinReplacement::Special> CoinReplacement::GetSpecialCoins() {
    return {{"Coin", Sort::MegaCoin}, {"SecretBox", Sort::None}, {"Coin", Sort::Walls}, {"HalloweenPumpkin", Sort::Red}};
}

std::vector<int> CoinReplacement::GenerateSpecialCoinsIndexes(int specialCoinsCount, int placementsCount) {
    std::vector<int> indexes;
    // The cap lets the loop end: 4 specials on 3 placements would never find a fourth distinct
    // index. With no placements the loop is skipped and no random index is drawn.
    const int wanted = std::min(specialCoinsCount, placementsCount);
    while (static_cast<int>(indexes.size()) < wanted) {
        int index = MathUtility::GetRandom(0, placementsCount - 1);
        if (std::find(indexes.begin(), indexes.end(), index) == indexes.end()) indexes.push_back(index);
    }
    return indexes;
}

void CoinReplacement::CreateCoins(const std::vector<engine::Transform*>& placements) {
    PersistenceManager::SetInt(GetKeyForCurrentScene(), 1);
    PersistenceManager::Save();
    const std::vector<Special> specials = GetSpecialCoins();
    const std::vector<int> chosen =
        GenerateSpecialCoinsIndexes(static_cast<int>(specials.size()), static_cast<int>(placements.size()));
    for (int i = 0; i < static_cast<int>(placements.size()); ++i) {
        auto at = std::find(chosen.begin(), chosen.end(), i);
        if (at != chosen.end()) {
            // The position in chosen selects the special. With chosen = {7, 2, 9, 4}, placement 2
            // is at position 1 and gets the SecretBox. If that spawn fails, the placement falls
            // through to a simple coin.
            const Special& special = specials[static_cast<size_t>(at - chosen.begin())];
            if (SpawnCoin(special.category, special.sort, placements[i])) continue;
        }
        SpawnCoin("Coin", Sort::Simple, placements[i]);
    }
}

bool CoinReplacement::SpawnCoin(const std::string& category, Sort sort, engine::Transform* placement) {
    engine::Vector3 position = placement->Position();
    // The box starts 0.6 above its placement; other categories start exactly on it.
    if (category == "SecretBox") position.y += 0.6f;
    engine::Quaternion rotation = placement->Rotation();
    auto* gift = Spawner::SpawnCoin(category, sort, position, rotation, false, true);
    if (!gift) return false;
    gift->transform()->SetRotation(rotation);
    return true;
}
