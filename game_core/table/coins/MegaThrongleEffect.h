#pragma once
// Lights the pusher up while mega strokes are pending: a light strike per mega coin and the glow
// until the last pending stroke has ended.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class PusherEffect;

class MegaThrongleEffect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LightStrike;
    engine::Ref<PusherEffect> Effect;

    void DropedMegaThrongle();
    void CreateLight();
    void StopParticleSystem();
    int Amounts() const { return amounts_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int amounts_ = 0;
    engine::Ref<engine::GameObject> strike_;
    engine::Subscription subscription_;
};
