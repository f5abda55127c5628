/*
 * Switches the burst object on at landing and off again on request.
 */
#include "screens/collections/PuzzleSplash.h"

#include "platform/engine/GameObject.h"

void PuzzleSplash::PieceArrived() {
    if (auto* c = Child.Get()) c->SetActive(true);
}

void PuzzleSplash::Disable() {
    if (auto* c = Child.Get()) c->SetActive(false);
}
