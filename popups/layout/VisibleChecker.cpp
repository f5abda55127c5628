/*
 * Compares the object's world x with a closed range each frame and switches the child when the
 * answer changes.
 */
#include "popups/layout/VisibleChecker.h"

#include "platform/engine/GameObject.h"

void VisibleChecker::SetActive(bool active) {
    if (active == isActive) return;
    isActive = active;
    if (auto* c = child.Get()) c->SetActive(active);
}

void VisibleChecker::Start() {
    // The flag starts as false, so a child that begins switched on outside the range would
    // otherwise never be switched off.
    SetActive(true);
    Update();
}

void VisibleChecker::Update() {
    if (!myTransform) myTransform = transform();
    const float x = myTransform->Position().x;
    SetActive(minX <= x && x <= maxX);
}
