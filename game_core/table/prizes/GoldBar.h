#pragma once
// A gold bar: heavier than a coin; collected, it is announced and credited when its flying
// message reaches the counter.
#include "game_core/table/prizes/DroppedGoldParams.h"
#include "game_core/table/coins/Gift.h"

namespace Tollgrove::Entity {

class GoldBar : public Gift {
public:
    inline static engine::Event<Logics::DroppedGoldParams&> DroppedGold;

    void SetMass(float value) override { Gift::SetMass(value * 1.5f); }
    void DroppedBasket() override;

private:
    Logics::DroppedGoldParams droppedGoldParams_;
};

}  // namespace Tollgrove::Entity
