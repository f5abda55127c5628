/*
 * Writes fillAmount to the object's texture widget, and nothing when it has none.
 */
#include "popups/bridges/AnimatedFillTexture.h"

#include "platform/engine/GameObject.h"

void AnimatedFillTexture::FindTarget() { texture = GetComponent<engine::UITexture>(); }

void AnimatedFillTexture::Apply() {
    if (auto* t = texture.Get()) t->SetFillAmount(fillAmount);
}
