#pragma once
// The pusher's glow: shown and played during mega strokes, hidden 3 s after it is stopped unless
// played again meanwhile.
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {
class ParticleSystem;
}

class PusherEffect : public engine::Behaviour {
public:
    void Play();
    void Stop();
    bool Waiting() const { return waiting_; }

protected:
    void Awake() override;

private:
    engine::Routine Hide(float delay);

    std::vector<engine::Ref<engine::ParticleSystem>> ps_;
    bool waiting_ = false;
};
