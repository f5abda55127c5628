#pragma once
// The burst where a flying puzzle piece lands.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

class PuzzleSplash : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Child;

    void PieceArrived();
    void Disable();

protected:
    void OnDisable() override { Disable(); }
};
