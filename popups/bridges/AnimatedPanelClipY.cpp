/*
 * Writes clipY as the clip region's w, reading the region first so the other three components
 * survive.
 */
#include "popups/bridges/AnimatedPanelClipY.h"

#include "platform/engine/GameObject.h"

void AnimatedPanelClipY::FindTarget() { mPanel = GetComponent<engine::UIPanel>(); }

void AnimatedPanelClipY::Apply() {
    auto* panel = mPanel.Get();
    if (!panel) return;
    engine::Vector4 region = panel->BaseClipRegion();
    region.w = clipY;
    panel->SetBaseClipRegion(region);
}
