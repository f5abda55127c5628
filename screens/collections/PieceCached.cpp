/*
 * Puts a piece in its final look; the animator goes off before alpha is set, so it cannot
 * overwrite it.
 */
#include "screens/collections/PieceCached.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIRect.h"

void PieceCached::Activate() {
    if (auto* o = Object.Get()) o->SetActive(true);
    if (auto* a = Animator.Get()) a->SetEnabled(false);
    if (auto* alpha = Alpha.Get()) alpha->SetAlpha(1);
}
