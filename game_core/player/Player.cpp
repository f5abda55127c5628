/*
 * Holds the player's record in memory, tracks the objects on the table and decides when the record
 * goes to disk. Changes set a dirty flag, which Update turns into a background write once the
 * throttle allows; a forced save writes at once. Changes copy the table into the record only while
 * canSaveTable_ is set, from the load of a room to the start of the next scene load. Entering a
 * room again rebuilds both object lists from the saved texts.
 */
#include "game_core/player/Player.h"

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/flow/Game.h"
#include "game_core/player/GameInfoHelper.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/flow/RulecoreAdapter.h"
#include "game_core/catalog/SortUtility.h"
#include "game_core/table/coins/Gift.h"
#include "game_core/table/Spawner.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

using Tollgrove::Entity::Gift;

namespace {

template <class List>
bool contains(const List& list, const Gift* gift) {
    for (const auto& g : list)
        if (g.Get() == gift) return true;
    return false;
}

// Takes out the first match and returns at once, because the erase invalidates the iterator. An
// object that isn't listed changes nothing.
template <class List>
void remove(List& list, const Gift* gift) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Get() == gift) {
            list.erase(it);
            return;
        }
}

}  // namespace

void Player::UniqueAwake() {
    BaseGenericSingleton::UniqueAwake();
    // Room set aside up front, not a limit: the list still grows past 250.
    AllCoins.reserve(250);
}

void Player::Initialize(const Tollgrove::Config::GameSettings& gameSettings) {
    Info = GameInfoHelper::LoadGameInfo(gameSettings);
}

void Player::Start() {
    scenesManager_ = ScenesManager::Instance();
    if (auto* scenes = scenesManager_.Get()) {
        subscriptions_ += scenes->LevelStartLoading.Subscribe([this] { ScenesManager_LevelStartLoading(); });
        subscriptions_ += scenes->LevelLoaded.Subscribe([this] { ScenesManager_LevelLoaded(); });
    }
}

void Player::Update() {
    if (!Info) return;
    // A background write that failed did not save anything: try again.
    if (GameInfoHelper::TakeWriteFailure()) needToSave_ = true;
    // lastSaveTime_ starts at 0, so the first timed write also waits until game time passes 30 s.
    // After a write at 40 s the next one can start only after 70 s.
    if (needToSave_ && engine::Time::GameTime() - lastSaveTime_ > minSavesTimeOut) SaveOnDisk(false);
}

void Player::Change(int& member, int value, PlayerField field) {
    if (member == value) return;
    member = value;
    NotifyChanges(field);
}

void Player::NotifyChanges(PlayerField field) {
    changedFields_.clear();
    changedFields_.push_back(field);
    NotifyChanges(changedFields_);
}

void Player::NotifyChanges(const std::vector<PlayerField>& fields) {
    // The table is copied and the dirty flag set before the event is raised, so a listener already
    // finds the record up to date.
    if (canSaveTable_) SetCoinsToInfo();
    needToSave_ = true;
    EntitiesChanged.Raise(fields);
}

void Player::Save(bool forceWriteOnDisk) {
    if (canSaveTable_) SetCoinsToInfo();
    needToSave_ = true;
    if (forceWriteOnDisk) SaveOnDisk(true);
}

void Player::SaveOnDisk(bool immediate) {
    if (!Info) return;
    if (immediate) {
        // Stays dirty: a timed write follows once the throttle allows.
        GameInfoHelper::Save(*Info, true);
        return;
    }
    if (GameInfoHelper::IsBusy()) return;  // the previous write has not finished; retried next frame
    GameInfoHelper::Save(*Info, false);
    // Cleared when the write is handed over, not when it has finished; if the write fails, Update
    // sets the flag again through TakeWriteFailure.
    needToSave_ = false;
    lastSaveTime_ = engine::Time::GameTime();
}

void Player::AddCoinsData(const std::string& game, const std::string& category, Tollgrove::Enums::Sort sort,
                          int count) {
    Info->AddCoinsData(game, category, sort, count);
    if (canSaveTable_) SetCoinsToInfo();
    needToSave_ = true;
}

// Adding an object twice leaves one entry. SimpleCoins repeats those members of AllCoins whose
// sort counts as a simple coin.
void Player::AddGift(Gift* gift) {
    if (!gift) return;
    if (!contains(AllCoins, gift)) AllCoins.emplace_back(gift);
    if (SortUtility::IsSimpleCoin(gift->Sort) && !contains(SimpleCoins, gift)) SimpleCoins.emplace_back(gift);
}

// The object must still have the sort it was added with, since the sort decides whether
// SimpleCoins is searched too.
void Player::RemoveGift(Gift* gift) {
    if (!gift) return;
    remove(AllCoins, gift);
    if (SortUtility::IsSimpleCoin(gift->Sort)) remove(SimpleCoins, gift);
}

// False also without a scenes manager, so code behind this test may dereference scenesManager_.
bool Player::IsGame() const {
    auto* scenes = scenesManager_.Get();
    return scenes && scenes->IsGame();
}

// Builds the tables afresh from AllCoins, grouped by category, and stores them under the current
// room's name. Outside a room it does nothing, so a scene that is no room can't write a table.
void Player::SetCoinsToInfo() {
    if (!IsGame()) return;
    GameInfo::CategoryTables tables;
    for (const auto& ref : AllCoins) {
        Gift* gift = ref.Get();
        if (!gift) continue;  // destroyed meanwhile
        tables[gift->Category].push_back(gift->ToData());
    }
    Info->SetGifts(scenesManager_->GetCurrentGame()->Name, std::move(tables));
}

// Empties the categories but keeps the room's own entry in the record.
void Player::RemoveCoinsForCurrentGame() {
    if (!IsGame()) return;
    auto it = Info->Gifts.find(scenesManager_->GetCurrentGame()->Name);
    if (it != Info->Gifts.end()) it->second.clear();
}

void Player::LoadTableCoins() {
    if (!IsGame()) return;
    const GameInfo::CategoryTables* tables = Info->GetGifts(scenesManager_->GetCurrentGame()->Name);
    if (!tables) return;
    // Spawning may copy the table into the record; walk a copy of the saved lists.
    GameInfo::CategoryTables saved = *tables;
    for (const auto& [category, records] : saved) {
        for (const auto& record : records) {
            Tollgrove::Enums::Sort sort;
            engine::Vector3 position, euler;
            // One unreadable record costs only that object; the rest of the table is still put
            // back.
            if (!Gift::DecodeData(record, sort, position, euler)) {
                Logger::LogError("Skipped an unreadable table record of " + category, LoggerGroups::LOADER);
                continue;
            }
            engine::Quaternion rotation = engine::Quaternion::Euler(euler);
            Gift* gift = Tollgrove::Spawners::Spawner::SpawnCoin(category, sort, position, rotation, false, false);
            if (!gift) continue;
            // A pooled body may still carry the speed it had when it was last despawned.
            if (auto* body = gift->GetRigidbody()) {
                body->SetVelocity({});
                body->SetAngularVelocity({});
            }
            gift->Initialize();
            // The saved pose is set again after Initialize, so it holds whatever that call does to
            // the transform.
            gift->transform()->SetPositionAndRotation(position, rotation);
            gift->WasFirstCollisionEnter(true);
            gift->PlaySoundHit(false);
            AllCoins.emplace_back(gift);
            if (SortUtility::IsSimpleCoin(gift->Sort)) SimpleCoins.emplace_back(gift);
        }
    }
}

void Player::ScenesManager_LevelStartLoading() {
    SetCoinsToInfo();  // the room being left keeps its objects
    // Switched off before the objects go: a balance change while they despawn would otherwise copy
    // a half-emptied table over the one just stored.
    canSaveTable_ = false;
    // Despawning may take objects out of AllCoins, which would break a loop over the list itself.
    auto copy = AllCoins;
    for (const auto& ref : copy)
        if (Gift* gift = ref.Get()) gift->Despawn();
    AllCoins.clear();
    SimpleCoins.clear();
}

// Copying starts again only if the loaded scene is a room.
void Player::ScenesManager_LevelLoaded() { canSaveTable_ = IsGame(); }

void Player::UpdateConfig(const Tollgrove::Config::GameSettings& config) {
    // Info has to be tested first, because Statistic() dereferences it.
    if (!Info || Statistic().WasInGame) return;
    RulecoreAdapter::SetCoins(config.Coins);
    RulecoreAdapter::SetGolds(config.Golds);
    SetBottles(config.Bottles);
}
