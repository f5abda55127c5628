#pragma once
// Holds a table object still in a display pose, without physics, while an effect or a score
// message shows it; undoing it hands the object back to physics where it hangs.
#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

class AdjusterPrize : public engine::Behaviour {
public:
    engine::Vector3 Position{};
    engine::Vector3 Rotation{};
    engine::Vector3 Scale{1, 1, 1};

    virtual void Initialize();
    virtual void Deinitialization();
    bool IsInitialized() const { return isInitialization_; }

protected:
    void Awake() override;

    engine::Rigidbody* rbody_ = nullptr;
    engine::Collider* col_ = nullptr;
    engine::Transform* transformCached_ = nullptr;
    bool isInitialization_ = false;
};

namespace Tollgrove::Modifier {

// Marks an object that the prize presentation may hold.
class AdjusterPrizeSpawn : public AdjusterPrize {};

// The pose of a collected object's copy carried by a score message.
class AdjusterScorePrize : public AdjusterPrize {
public:
    static constexpr int PopupLayer = 11;

    void Initialize() override;
    // A copy that is not from the pool is destroyed; a pooled one goes back without "OnDespawned".
    void Deinitialization() override;
};

}  // namespace Tollgrove::Modifier
