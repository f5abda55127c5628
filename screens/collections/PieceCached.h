#pragma once
// The parts of one piece of a puzzle picture that placing it touches.
#include "platform/engine/Object.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
class UIRect;
}  // namespace engine

struct PieceCached {
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::UIRect> Alpha;
    engine::Ref<engine::Transform> Transform;
    engine::Ref<engine::GameObject> Object;

    // Shown at once, whole.
    void Activate();
};
