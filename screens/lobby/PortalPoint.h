#pragma once
// One dot of the path between two portals: dark until the player has climbed that level.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

class PortalPoint : public engine::Behaviour {
public:
    static constexpr const char* Lobby_Dot_Appear = "Lobby_Dot_Appear";
    static constexpr const char* ActivateClip = "dot-activate";

    engine::Ref<engine::GameObject> pointLight;
    engine::Ref<engine::GameObject> pointDark;

    // Animated: the dot's clip lights it, with its sound; otherwise it is lit at once.
    void Activate(bool animated);
    bool IsLit() const;
};
