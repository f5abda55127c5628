#pragma once
// The fourth coin of a combo brings a prize, presented above the table.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace Tollgrove::Logics {

class PrizeSpawnerWatcher : public engine::Behaviour {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription dropped_;
};

}  // namespace Tollgrove::Logics
