/*
 * Writes offsetX and offsetY as the main texture's scale, despite their names.
 */
#include "popups/bridges/AnimatedTextureScale.h"

void AnimatedTextureScale::Apply() {
    if (!material) return;
    material->SetMainTextureScale({offsetX, offsetY});
}
