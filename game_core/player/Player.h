#pragma once
// The persistent manager that owns the saved record: balances whose setters act only on a change,
// mark the record dirty and raise EntitiesChanged; the objects on the current room's table, copied
// into the record on every change and at every scene switch and put back when the room is entered
// again; and the save throttle (one write per 30 s of game time while dirty, at once on request).
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseSingleton.h"
#include "game_core/DateTime.h"
#include "game_core/player/GameInfo.h"
#include "game_core/catalog/Sort.h"
#include "platform/engine/Event.h"

class ScenesManager;
namespace Tollgrove::Config {
class GameSettings;
}
namespace Tollgrove::Entity {
class Gift;
}

class Player : public BaseGenericSingleton<Player> {
public:
    enum class PlayerField { Xp = 0, Level = 1, Coins = 2, Golds = 3, Bottles = 4, Shake = 5, Spins = 6 };

    std::shared_ptr<GameInfo> Info;
    std::vector<engine::Ref<Tollgrove::Entity::Gift>> AllCoins;
    std::vector<engine::Ref<Tollgrove::Entity::Gift>> SimpleCoins;
    // Raised on every balance change with a list that is reused: read it, don't keep it.
    engine::Event<const std::vector<PlayerField>&> EntitiesChanged;

    // Loads the record (or makes the first one); once, before anything reads a balance.
    void Initialize(const Tollgrove::Config::GameSettings& gameSettings);

    int Xp() const { return Info->XP; }
    void SetXp(int value) { Change(Info->XP, value, PlayerField::Xp); }
    int Level() const { return Info->Level; }
    void SetLevel(int value) { Change(Info->Level, value, PlayerField::Level); }
    int Coins() const { return Info->Coins; }
    void SetCoins(int value) { Change(Info->Coins, value, PlayerField::Coins); }
    int Gold() const { return Info->Golds; }
    void SetGold(int value) { Change(Info->Golds, value, PlayerField::Golds); }
    int Bottles() const { return Info->Bottles; }
    void SetBottles(int value) { Change(Info->Bottles, value, PlayerField::Bottles); }
    int Shake() const { return Info->Shake; }
    void SetShake(int value) { Change(Info->Shake, value, PlayerField::Shake); }
    int Spins() const { return Info->Spins; }
    void SetSpins(int value) { Change(Info->Spins, value, PlayerField::Spins); }
    PlayerStatistic& Statistic() const { return *Info->Statistic; }
    ::Settings& Settings() const { return *Info->Settings; }

    // Marks the record dirty (copying the table in a room); with forceWriteOnDisk writes it now.
    void Save(bool forceWriteOnDisk);
    bool NeedsSave() const { return needToSave_; }

    // Adds `count` objects at the collector point to a room's saved table (the bonus wheel's coins).
    void AddCoinsData(const std::string& game, const std::string& category, Tollgrove::Enums::Sort sort, int count);
    void AddGift(Tollgrove::Entity::Gift* gift);
    void RemoveGift(Tollgrove::Entity::Gift* gift);
    // Empties the current room's saved table (a fresh fill follows).
    void RemoveCoinsForCurrentGame();
    // Puts the current room's saved objects back on the table, silent and at rest.
    void LoadTableCoins();

    void SetLastPlayedTime() { Info->SetLastPlayedTime(); }
    void SetLastDateDailyGift() { Info->SetLastDateDailyGift(); }
    DateTime GetLastDateDailyGift() const { return Info->GetLastDateDailyGift(); }

    // Before the player has entered a room, a newly applied configuration resets the start balances.
    void UpdateConfig(const Tollgrove::Config::GameSettings& config);

    static constexpr float minSavesTimeOut = 30.0f;

protected:
    void UniqueAwake() override;
    void Start() override;
    void Update() override;

private:
    void Change(int& member, int value, PlayerField field);
    void NotifyChanges(PlayerField field);
    void NotifyChanges(const std::vector<PlayerField>& fields);
    void SaveOnDisk(bool immediate);
    void SetCoinsToInfo();
    bool IsGame() const;
    void ScenesManager_LevelStartLoading();
    void ScenesManager_LevelLoaded();

    double lastSaveTime_ = 0;
    bool needToSave_ = false;
    bool canSaveTable_ = false;
    engine::Ref<ScenesManager> scenesManager_;
    std::vector<PlayerField> changedFields_;
    engine::SubscriptionSet subscriptions_;
};
