/*
 * Runs a piece's flight and hands over to the piece in the picture. Play starts the flight and
 * listens for the popup's close button; then either ShowPiece reveals the piece with its own
 * animation, or CloseClicked skips to the end.
 */
#include "screens/collections/PieceAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "popups/IPopup.h"
#include "popups/PopupsManager.h"
#include "screens/collections/PuzzleSplash.h"

void PieceAnimation::Awake() {
    if (auto* t = PuzzleSplashTransform.Get()) puzzleSplash = t->gameObject()->GetComponent<PuzzleSplash>();
}

void PieceAnimation::OnDestroy() { closeClicked_.Reset(); }

void PieceAnimation::Play(const std::string& animation) {
    // Reset because the same object can be played again.
    landed = false;
    if (auto* manager = PopupsManager::Instance())
        if (auto* popup = manager->GetPopup(Tollgrove::Enums::PopupType::TreasurePrizesPuzzles))
            closeClicked_ = popup->ClickCloseButton().Subscribe([this](Tollgrove::Popups::IPopup*) { CloseClicked(); });
    if (auto* animator = PuzzleFlyAnimator.Get()) animator->Play(animation, 0, 0);
}

// The close subscription stays on after landing, so closing during the reveal still completes the
// piece.
void PieceAnimation::ShowPiece() {
    landed = true;
    if (auto* splash = puzzleSplash.Get()) splash->PieceArrived();
    if (auto* o = piece.Object.Get()) o->SetActive(true);
    if (auto* animator = piece.Animator.Get()) {
        animator->SetEnabled(true);
        animator->Play(ShowPuzzle, 0, 0);
    }
}

void PieceAnimation::CloseClicked() {
    closeClicked_.Reset();
    if (auto* splash = puzzleSplash.Get()) splash->Disable();
    // The flight is switched to "Empty" before the piece is shown in its final state.
    if (auto* animator = PuzzleFlyAnimator.Get()) animator->Play("Empty", 0, 0);
    piece.Activate();
}
