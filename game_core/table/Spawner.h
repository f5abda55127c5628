#pragma once
// Everything created in a room goes through here: table objects from the pool "Environment"
// (prizes from their bundles), effects from "Particles", popups from "Popups". The room's spawner
// also holds the room's prize pool and runs the coin shower and the pour behind a mega stroke.
#include <memory>
#include <string>

#include "game_core/catalog/Present.h"
#include "game_core/catalog/Sort.h"
#include "game_core/table/coins/Gift.h"
#include "platform/core/Math.h"

class IPrizeBundleService;
namespace Tollgrove::Store {
class PrizesProvider;
}

namespace Tollgrove::Spawners {

class SpawnerPrize;

class Spawner : public engine::Behaviour {
public:
    static constexpr const char* ENVIRONMENT = "Environment";
    static constexpr const char* PARTICLES = "Particles";
    static constexpr const char* POPUPS = "Popups";
    static constexpr const char* AMOUNT_COINS = "WeHaveCoins = {0}, Rows Offset = {1}, Anim = {2}";

    // Where a room's prize pool finds its bundles; set by the content library when it exists.
    inline static IPrizeBundleService* PrizeBundles = nullptr;

    Spawner();
    ~Spawner() override;

    // The room's prize presentation, set by the scene.
    engine::Ref<SpawnerPrize> prizeSpawner;
    static Spawner* Instance() { return instance_.Get(); }

    static engine::Transform* Spawn(const std::string& poolName, const std::string& templateName);
    // The identity rotation stands for the template's own; a template whose root is a particle
    // system is spawned as an effect at the origin.
    static engine::Transform* Spawn(const std::string& poolName, const std::string& templateName,
                                    engine::Vector3 position, engine::Quaternion rotation, bool sendEvents,
                                    engine::Transform* parent = nullptr);

    static Entity::Gift* SpawnCoin(const std::string& category, Enums::Sort sort, engine::Vector3 position,
                                   bool addToPlayer);
    // None when nothing could be spawned (with an error line for an unknown prize).
    static Entity::Gift* SpawnCoin(const std::string& category, Enums::Sort sort, engine::Vector3 position,
                                   engine::Quaternion rotation, bool sendEvents, bool addToPlayer);
    // A coin of the sort at a random point of the area "Third".
    static Entity::Gift* SpawnCoin(Enums::Sort sort, bool addToPlayer);
    static engine::Transform* SpawnFromAssetBundle(const std::string& templateName, engine::Vector3 position,
                                                   engine::Quaternion rotation, bool sendEvents);

    static void Despawn(const std::string& poolName, engine::Transform* instance);
    static bool IsSpawned(const std::string& poolName, const engine::Transform* instance);
    static engine::Transform* GetTemplate(const std::string& poolName, const std::string& templateName);
    static engine::Transform* GetTransformByPool(const std::string& poolName);
    static bool TryGetRandomPrize(Store::Present& present);
    // Hands the object to the room's prize presentation.
    static void SpawnCoinWithAnimation(const std::string& category, Enums::Sort sort);
    static void CoinShower(int coins);
    static void PourCoins(float z);
    // "OnSpawned" to the object and its children.
    static void Brodcast(engine::GameObject* object);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CoinShowerRoutine(int coins);
    engine::Routine PourRoutine(float z);

    inline static engine::Ref<Spawner> instance_;
    std::unique_ptr<Store::PrizesProvider> prizesProvider_;
};

}  // namespace Tollgrove::Spawners
