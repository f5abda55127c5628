#pragma once
// Glides a clipping panel's object to a local position on real time, offsetting the clip region
// back so the content appears to scroll; used by scroll views and centre-on-child.
#include <functional>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace engine {

class SpringPanel : public Behaviour {
public:
    Vector3 target{};
    float strength = 10;
    std::function<void()> onFinished;

    // Starts (or retargets) the spring on the object; `strength` is how fast it closes in.
    static SpringPanel* Begin(GameObject* go, Vector3 position, float strength);

protected:
    void Update() override;
};

}  // namespace engine
