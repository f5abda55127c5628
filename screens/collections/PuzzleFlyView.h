#pragma once
// Part of the flying piece's content: its landing event moves the splash there and shows the piece.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Transform;
}
class PieceAnimation;

class PuzzleFlyView : public engine::Behaviour {
public:
    engine::Ref<PieceAnimation> Root;
    engine::Ref<engine::Transform> Piece;

    void ShowPiece();

protected:
    void Awake() override;
};
