#pragma once
// A box of the secret reward: heavier than a coin; collected, it opens the secret-box popup.
#include "game_core/table/coins/Gift.h"

namespace Tollgrove::Entity {

class SecretBox : public Gift {
public:
    void SetMass(float value) override { Gift::SetMass(value * 1.5f); }
    void DroppedBasket() override;
};

}  // namespace Tollgrove::Entity
