#pragma once
// Once a frame, the first table object below height -0.8 is handled: inside the collector's box
// in front of the table it is collected (statistics, its own step, OnGotObject, the combo);
// anywhere else it is lost. Nothing happens while popups block input or game time is paused.
#include <memory>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class Player;
namespace Tollgrove::Entity {
class Gift;
}
namespace Tollgrove::Logics {
class SequenceCoin;
}

namespace engine {
class Collider;
}

namespace Tollgrove::Manager {

class Collector : public engine::Behaviour {
public:
    static constexpr float Y = -0.8f;
    static constexpr float X = 0.0f;
    static constexpr float Z = -8.888f;
    static constexpr float X_MIN = -3.0f;
    static constexpr float X_MAX = 3.0f;
    static constexpr float Z_MIN = -18.888f;
    static constexpr float Z_MAX = -6.888f;
    // Out of play: sunk below the table's top inside its footprint, or stuck behind the pusher
    // for this long; such objects count as lost, so that nothing stays out of play for good.
    static constexpr float SUNK = 0.1f;
    static constexpr float BEHIND_PUSHER_SECONDS = 3.0f;

    inline static engine::Event<Collector*, Entity::Gift*> OnGotObject;

    static engine::Vector3 GetPosition() { return {X, Y, Z}; }
    static bool InBasket(engine::Vector3 p) { return p.z < Z_MAX && p.x > X_MIN && p.x < X_MAX && p.z > Z_MIN; }

    Collector();
    ~Collector() override;

protected:
    void Start() override;
    void Update() override;

    // Whether the object at `p` can no longer come back into play.
    bool OutOfPlay(const Entity::Gift& gift, engine::Vector3 p);

private:
    void Check();

    std::unique_ptr<Logics::SequenceCoin> seqCoin_;
    engine::Ref<Player> player_;
    engine::Ref<engine::Collider> table_, pusher_;
    std::unordered_map<const Entity::Gift*, double> behindSince_;
};

}  // namespace Tollgrove::Manager
