#pragma once
// On the root of a puzzle picture: the parent whose children, in order, are pieces 1 to 12.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Transform;
}

class PuzzlePieces : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Pieces;
};
