#pragma once
// The coloured effect a won object hangs in before it drops onto the table. Its animation calls
// Unhook when the object should fall; three seconds later the effect goes back to its pool.
#include "game_core/table/prizes/PrizeSpawnPoint.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class AdjusterPrize;

namespace Tollgrove::Spawners {

class PrizeSpawn : public engine::Behaviour {
public:
    // Seconds of game time between the drop and the effect's end.
    static constexpr float LINGER = 3.0f;
    // Longest wait for the animation's drop, so that a point is never kept for good.
    static constexpr float LONGEST_HANG = 6.0f;

    engine::Event<PrizeSpawn*> Despawned;
    engine::Ref<engine::Transform> Container;

    void SetObject(engine::Transform* object);
    void Unhook();
    PrizeSpawnPoint* Point() const { return point_; }
    void SetPoint(PrizeSpawnPoint* point) { point_ = point; }
    engine::Transform* HeldObject() const { return object_.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Finish();
    engine::Routine Watch();
    void End();

    engine::Transform* transformCached_ = nullptr;
    engine::Ref<AdjusterPrize> adjuster_;
    engine::Ref<engine::Transform> object_;
    PrizeSpawnPoint* point_ = nullptr;
    bool ending_ = false;
};

}  // namespace Tollgrove::Spawners
