#pragma once
// The sound of anything dropping past the table into the collector's volume.
#include "platform/engine/GameObject.h"

namespace Tollgrove::Manager {

class CollectorOutside : public engine::Behaviour {
protected:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Tollgrove::Manager
