#pragma once
// The touch area of a UI object: a box in the object's local space that UI cameras test against.
// Disabling it (or its object) takes the object out of touch routing.
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace engine {

class UIBoxCollider : public Behaviour {
public:
    Vector3 center{};
    Vector3 size{0, 0, 0};

    // Whether a world point lies inside the box, seen along the z axis.
    bool Contains(Vector3 worldPoint) const;
    // Box colliders live now, in the order they were enabled.
    static const std::vector<UIBoxCollider*>& Live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

}  // namespace engine
