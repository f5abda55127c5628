#pragma once
// Switches a portal's particle effects on and off; bound by the lobby's content.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class PortalEffects : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> view;

    void Play();
    void Stop();

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
};
