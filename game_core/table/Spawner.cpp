/*
 * Creates and removes a room's objects through static calls that use a named pool or, for prizes,
 * copy a bundle prefab. SpawnCoin builds the template name from category and sort, picks one of
 * these two sources and can enter the Gift with the player. Awake makes the prize provider and
 * publishes the spawner in a static reference. Prize lookup, the animated presentation and the
 * timed routines need that instance, while plain pool spawning works without it.
 */
#include "game_core/table/Spawner.h"

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/catalog/Category.h"
#include "game_core/features/FeatureService.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/Player.h"
#include "game_core/catalog/PrizesProvider.h"
#include "game_core/table/PourArea.h"
#include "game_core/table/SpawnerAreas.h"
#include "game_core/table/prizes/SpawnerPrize.h"
#include "framework/content/DownloadManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Templates.h"
#include "platform/pool/PoolManager.h"
#include "services/OneSignalManager.h"

namespace Tollgrove::Spawners {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Defined here, where PrizesProvider is a complete type: the header only forward-declares it, and
// the unique_ptr must be able to destroy it.
Spawner::Spawner() = default;
Spawner::~Spawner() = default;

void Spawner::Awake() {
    std::shared_ptr<const ::Game> game;
    ScenesManager* scenes = ScenesManager::Instance();
    if (scenes && scenes->IsGame()) game = scenes->GetCurrentGame();
    IPrizeBundleService* bundles = PrizeBundles ? PrizeBundles : DownloadManager::Instance();
    prizesProvider_ = std::make_unique<Store::PrizesProvider>(GameContext::GameSettings(), game, bundles);
    instance_ = this;
    // Push notifications drop and collect onto this table while it lives.
    OneSignalManager::Table.dropCoin = [](Enums::Sort sort) { SpawnCoin(sort, true); };
    OneSignalManager::Table.presentPrize = [](const std::string& category, Enums::Sort sort) {
        SpawnCoin(category, sort, SpawnerAreas::GeneratePosition(SpawnerAreas::Third()), true);
    };
    OneSignalManager::Table.spawnAt = [](const std::string& category, Enums::Sort sort, Vector3 position) {
        SpawnCoin(category, sort, position, true);
    };
}

void Spawner::OnDestroy() {
    if (prizesProvider_) prizesProvider_->Dispose();
    // If another spawner has become the instance, the hooks now serve that room and must outlive
    // this one; otherwise they are emptied so that pushes stop reaching a table that is gone.
    if (instance_.Get() == this || !instance_) OneSignalManager::Table = {};
}

Transform* Spawner::Spawn(const std::string& poolName, const std::string& templateName) {
    return Spawn(poolName, templateName, {}, Quaternion::identity(), true);
}

Transform* Spawner::Spawn(const std::string& poolName, const std::string& templateName, Vector3 position,
                          Quaternion rotation, bool sendEvents, Transform* parent) {
    // A room that brings no pool of that name gets an empty one; templates join on first spawn.
    engine::SpawnPool* pool = engine::PoolManager::CreatePool(poolName);
    Transform* prefab = pool->GetPrefab(templateName);
    // On a template's first spawn the pool may not know it yet; the prototype then gives the
    // particle check and the rotation below a prefab to read.
    if (!prefab && engine::Templates::Exists(templateName)) prefab = engine::Templates::Prototype(templateName)->transform();
    // The notification switch belongs to the pool, not to this call, so it is put back after the
    // spawn for the pool's other users.
    bool flag = pool->SendNotifications();
    pool->SetSendNotifications(sendEvents);
    Transform* spawned = nullptr;
    if (prefab && prefab->gameObject()->GetComponent<engine::ParticleSystem>()) {
        auto* ps = pool->Spawn(prefab->gameObject()->GetComponent<engine::ParticleSystem>(), {}, Quaternion::identity(),
                               parent);
        spawned = ps ? ps->transform() : nullptr;
    } else {
        if (rotation == Quaternion::identity() && prefab) rotation = prefab->Rotation();
        spawned = pool->Spawn(templateName, position, rotation, parent, sendEvents);
    }
    pool->SetSendNotifications(flag);
    return spawned;
}

Entity::Gift* Spawner::SpawnCoin(const std::string& category, Enums::Sort sort, Vector3 position, bool addToPlayer) {
    return SpawnCoin(category, sort, position, Quaternion::identity(), true, addToPlayer);
}

Entity::Gift* Spawner::SpawnCoin(const std::string& category, Enums::Sort sort, Vector3 position, Quaternion rotation,
                                 bool sendEvents, bool addToPlayer) {
    std::string name = Store::Present::GetTemplateName(category, sort);
    Transform* spawned = Entity::Category::IsPrize(category)
                             ? SpawnFromAssetBundle(name, position, rotation, sendEvents)
                             : Spawn(ENVIRONMENT, name, position, rotation, sendEvents);
    if (!spawned) return nullptr;
    auto* gift = spawned->gameObject()->GetComponent<Entity::Gift>();
    if (gift && addToPlayer && Player::Instance()) Player::Instance()->AddGift(gift);
    return gift;
}

Entity::Gift* Spawner::SpawnCoin(Enums::Sort sort, bool addToPlayer) {
    return SpawnCoin("Coin", sort, SpawnerAreas::GeneratePosition(SpawnerAreas::Third()), addToPlayer);
}

Transform* Spawner::SpawnFromAssetBundle(const std::string& templateName, Vector3 position, Quaternion rotation,
                                         bool sendEvents) {
    // Without a living spawner no prize template can be found, and the call ends in the same error
    // line as an unknown prize.
    Spawner* spawner = instance_.Get();
    engine::GameObject* prefab =
        spawner && spawner->prizesProvider_ ? spawner->prizesProvider_->GetPrizeTemplate(templateName) : nullptr;
    if (!prefab) {
        Logger::LogError("Failed to create prefab with name " + templateName, LoggerGroups::THRONGLE);
        return nullptr;
    }
    if (rotation == Quaternion::identity()) rotation = prefab->transform()->Rotation();
    engine::GameObject* copy = engine::Instantiate(prefab);
    if (!copy) return nullptr;
    copy->transform()->SetPositionAndRotation(position, rotation);
    // No pool takes part here, so OnSpawned is sent by hand, and only after the pose is set, so
    // that receivers read the final position.
    if (sendEvents) Brodcast(copy);
    return copy->transform();
}

void Spawner::Despawn(const std::string& poolName, Transform* instance) {
    if (engine::SpawnPool* pool = engine::PoolManager::GetPool(poolName)) pool->Despawn(instance);
}

bool Spawner::IsSpawned(const std::string& poolName, const Transform* instance) {
    engine::SpawnPool* pool = engine::PoolManager::GetPool(poolName);
    return pool && pool->IsSpawned(instance);
}

Transform* Spawner::GetTemplate(const std::string& poolName, const std::string& templateName) {
    engine::SpawnPool* pool = engine::PoolManager::GetPool(poolName);
    return pool ? pool->GetPrefab(templateName) : nullptr;
}

Transform* Spawner::GetTransformByPool(const std::string& poolName) {
    engine::SpawnPool* pool = engine::PoolManager::GetPool(poolName);
    return pool ? pool->group() : nullptr;
}

// The out value is overwritten in both cases, so only the result tells whether it holds a drawn
// prize.
bool Spawner::TryGetRandomPrize(Store::Present& present) {
    Spawner* spawner = instance_.Get();
    if (spawner && spawner->prizesProvider_ && spawner->prizesProvider_->HasPrizes()) {
        present = spawner->prizesProvider_->GetPrize();
        return true;
    }
    present = Store::Present("", Enums::Sort::Blue);
    return false;
}

void Spawner::SpawnCoinWithAnimation(const std::string& category, Enums::Sort sort) {
    Spawner* spawner = instance_.Get();
    SpawnerPrize* presenter = spawner ? spawner->prizeSpawner.Get() : nullptr;
    if (presenter)
        presenter->SpawnCoinWithAnimation(category, sort);
    else
        Logger::LogError("No prize presentation in this scene for " + category, LoggerGroups::THRONGLE);
}

void Spawner::CoinShower(int coins) {
    if (Spawner* spawner = instance_.Get()) spawner->StartRoutine(spawner->CoinShowerRoutine(coins));
}

void Spawner::PourCoins(float z) {
    if (Spawner* spawner = instance_.Get()) spawner->StartRoutine(spawner->PourRoutine(z));
}

void Spawner::Brodcast(engine::GameObject* object) {
    if (object) object->BroadcastMessage("OnSpawned", object);
}

// Each coin draws a new ledge point and is followed by a 0.2 s wait: 10 coins take about 2 s, and
// a count of zero or less drops none.
engine::Routine Spawner::CoinShowerRoutine(int coins) {
    for (int i = 0; i < coins; ++i) {
        SpawnCoin("Coin", Enums::Sort::GoldShower, SpawnerAreas::GeneratePositionLedge(), true);
        co_await engine::WaitForSeconds(0.2f);
    }
}

// Pours the feature's coins in rows of five, walking the grid indices downwards from the end of
// the starting row. With 12 coins and a z in row 1, rows begins at 2 but is raised to 3, so
// indices 14 to 5 take ten coins; at i = 10 two are left, and these use GetPoints(2) at the depth
// of index 4.
engine::Routine Spawner::PourRoutine(float z) {
    int startRow = PourArea::GetIndexRow(z);
    int rows = startRow + 1;
    int weHaveCoins = FeatureService::GetIntValue(FeatureType::MegaThrongleCoins);
    // Rounded up: 10 coins need 2 rows, 11 need 3. Taking the larger of this and rows keeps the
    // lowest index used, rows * 5 - weHaveCoins, from falling below zero.
    int needed = weHaveCoins / 5 + (weHaveCoins % 5 != 0 ? 1 : 0);
    if (needed > rows) rows = needed;
    Logger::LogFormat(AMOUNT_COINS, weHaveCoins, rows, startRow);
    int counterRows = -1;
    for (int i = 0; i < weHaveCoins; ++i) {
        Vector3 positionOfCoin = PourArea::GetPoint(rows * 5 - 1 - i);
        if (i % 5 == 0) {
            counterRows += 1;
            int left = weHaveCoins - 5 * counterRows;
            // Only a short last row gets in here; a count that divides by five still has 5 left at
            // its last row and finishes through the loop.
            if (left <= 4) {
                for (Vector3 point : PourArea::GetPoints(left)) {
                    SpawnCoin("Coin", Enums::Sort::GoldMegaThrongle, {point.x, point.y, positionOfCoin.z}, true);
                    co_await engine::WaitForSeconds(0.1f);
                }
                // The spread stands for the whole remainder, so going on with the loop would drop
                // those coins a second time.
                co_return;
            }
        }
        SpawnCoin("Coin", Enums::Sort::GoldMegaThrongle, positionOfCoin, true);
        co_await engine::WaitForSeconds(0.1f);
    }
}

}  // namespace Tollgrove::Spawners
