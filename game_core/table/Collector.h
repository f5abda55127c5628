#pragma once
// Once a frame, the first table object below height -0.8 is handled: inside the collector's box
// in front of the table it is collected (statistics, its own step, OnGotObject, the combo);
// anywhere else it is lost. Nothing happens while popups block input or game time is paused.
#include <memory>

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

    inline static engine::Event<Collector*, Entity::Gift*> OnGotObject;

    static engine::Vector3 GetPosition() { return {X, Y, Z}; }
    static bool InBasket(engine::Vector3 p) { return p.z < Z_MAX && p.x > X_MIN && p.x < X_MAX && p.z > Z_MIN; }

    Collector();
    ~Collector() override;

protected:
    void Start() override;
    void Update() override;

private:
    void Check();

    std::unique_ptr<Logics::SequenceCoin> seqCoin_;
    engine::Ref<Player> player_;
};

}  // namespace Tollgrove::Manager
