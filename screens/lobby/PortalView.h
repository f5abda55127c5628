#pragma once
// The art of one room's portal, from the room's portal bundle: a bright and a dimmed look, and the
// path along which the dots towards the next room are placed.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
class TemplateTowardsSpline;

class PortalView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> EnabledView;
    engine::Ref<engine::GameObject> DisabledView;
    engine::Ref<TemplateTowardsSpline> Points;

    void SetEnabledState(bool value);
};
