#pragma once
// A prize from a room's prize bundle: heavier than a coin, worth the prize experience upgrade,
// and announced when collected.
#include "game_core/table/coins/Gift.h"

class RotationModifier;

namespace Tollgrove::Entity {

class Prize : public Gift {
public:
    inline static engine::Event<Prize*> PrizeDropped;

    engine::Vector3 GetRotation() override;
    void Initialize() override;
    void SetMass(float value) override { Gift::SetMass(value * 1.5f); }
    void DroppedBasket() override;

protected:
    void OnCreated() override;

private:
    engine::Ref<RotationModifier> rotationModifier_;
};

}  // namespace Tollgrove::Entity
