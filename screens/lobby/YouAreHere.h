#pragma once
// The lobby's you-are-here marker: jumps to a portal's play button or to a dot of its path.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Animation;
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class Portal;
class PortalPoint;

class YouAreHere : public engine::Behaviour {
public:
    static constexpr const char* LobbyYouAreHere = "Lobby_You_Are_Here";

    engine::Ref<engine::Animation> animationComponent;
    engine::Ref<engine::Camera> camera2D, camera3D;
    std::vector<engine::Ref<engine::GameObject>> pointsEffects;

    void Show(engine::Transform* target);
    void ShowPortal(Portal* portal);
    void ShowPoint(PortalPoint* point);
};
