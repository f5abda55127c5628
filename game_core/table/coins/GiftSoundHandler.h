#pragma once
// A landing sound of its own: played on an edge, or on anything while inside the coin zone.
#include <string>

#include "platform/engine/GameObject.h"

class GiftSoundHandler : public engine::Behaviour {
public:
    std::string Landed;
    bool playSoundHit = true;

protected:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    bool atCoinZone_ = false;
};
