/*
 * Answers the "ShowPiece" message by moving the splash to the landed piece before the root shows
 * it, so the burst appears where the piece landed.
 */
#include "screens/collections/PuzzleFlyView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/collections/PieceAnimation.h"

void PuzzleFlyView::Awake() { OnMessage("ShowPiece", [this] { ShowPiece(); }); }

void PuzzleFlyView::ShowPiece() {
    PieceAnimation* root = Root.Get();
    if (!root) return;
    if (auto* splash = root->PuzzleSplashTransform.Get(); splash && Piece) splash->SetPosition(Piece->Position());
    root->ShowPiece();
}
