/*
 * Carries what one shake needs and reports its course to subscribers. The shake logic and its
 * waiting routine share the object, so it must outlive the call that starts the shake.
 */
#pragma once
// The parameters of one shake of the table and its start and finish events.
#include <memory>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class ShakeCamera;
namespace Tollgrove::Infrastructure::Interface {
class IShake;
}

namespace Minigames::CoinPusher::Logics {

class ShakeItParam {
public:
    ShakeItParam() = default;
    ShakeItParam(int level, engine::Behaviour* host, std::vector<ShakeCamera*> shakes,
                 std::shared_ptr<Tollgrove::Infrastructure::Interface::IShake> shakeImpl)
        : Host(host), ShakeImpl(std::move(shakeImpl)), Level(level) {
        for (ShakeCamera* s : shakes) Shakes.emplace_back(s);
    }

    engine::Event<ShakeItParam*> OnShakeStarted;
    engine::Event<ShakeItParam*> OnShakeFinished;
    engine::Ref<engine::Behaviour> Host;
    bool ShakeStarted = false;
    // Without it, the bodies get no impulse and the trembling objects still shake.
    std::shared_ptr<Tollgrove::Infrastructure::Interface::IShake> ShakeImpl;
    int Level = 1;
    std::vector<engine::Ref<ShakeCamera>> Shakes;

    // The flag changes before the event, so handlers already see the new state; the finish below
    // works likewise.
    void RiseShakeStarted() {
        ShakeStarted = true;
        OnShakeStarted.Raise(this);
    }
    void RiseShakeFinished() {
        ShakeStarted = false;
        OnShakeFinished.Raise(this);
    }
};

}  // namespace Minigames::CoinPusher::Logics
