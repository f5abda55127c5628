/*
 * Writes color to the assigned material; an empty colorName selects its main colour.
 */
#include "popups/bridges/AnimatedMaterialColor.h"

void AnimatedMaterialColor::Apply() {
    if (!material) return;
    if (colorName.empty())
        material->SetColor(color);
    else
        material->SetColor(colorName, color);
}
