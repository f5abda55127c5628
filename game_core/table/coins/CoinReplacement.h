#pragma once
// Fills a room's table with coins and a few special objects the first time the player enters it,
// and reloads the room's saved table on every later entry. Its children are the coin placements
// ("Coin1", "Coin2", ...), which also give the mega stroke's pour grid its points.
#include <string>
#include <vector>

#include "game_core/catalog/Sort.h"
#include "platform/engine/GameObject.h"

class ScenesManager;

class CoinReplacement : public engine::Behaviour {
public:
    static constexpr const char* KEY_PREFIX = "WasCoinReplacement";

    struct Special {
        std::string category;
        Tollgrove::Enums::Sort sort;
    };

    std::vector<engine::Transform*> GetCoinsPlacements() const;
    static void InitializePourArea(const std::vector<engine::Transform*>& placements);
    bool IsNeedToCreateCoins() const;
    void CreateCoins(const std::vector<engine::Transform*>& placements);
    // Distinct placement indexes; never more than there are placements.
    static std::vector<int> GenerateSpecialCoinsIndexes(int specialCoinsCount, int placementsCount);
    static std::vector<Special> GetSpecialCoins();
    std::string GetKeyForCurrentScene() const;
    static bool SpawnCoin(const std::string& category, Tollgrove::Enums::Sort sort, engine::Transform* placement);

protected:
    void Start() override;

private:
    ScenesManager* scenesManager_ = nullptr;
};
