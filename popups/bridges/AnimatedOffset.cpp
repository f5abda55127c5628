/*
 * Writes both offsets together to the assigned material, if there is one.
 */
#include "popups/bridges/AnimatedOffset.h"

void AnimatedOffset::Apply() {
    if (!material) return;
    material->SetMainTextureOffset({offsetX, offsetY});
}
