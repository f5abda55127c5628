/*
 * Writes fillAmount to the object's sprite, and nothing when it has none.
 */
#include "popups/bridges/AnimatedFillSprite.h"

#include "platform/engine/GameObject.h"

void AnimatedFillSprite::FindTarget() { sprite = GetComponent<engine::UISprite>(); }

void AnimatedFillSprite::Apply() {
    if (auto* s = sprite.Get()) s->SetFillAmount(fillAmount);
}
