/*
 * Writes clipX as the clip region's z, reading the region first so the other three components
 * survive.
 */
#include "popups/bridges/AnimatedPanelClip.h"

#include "platform/engine/GameObject.h"

void AnimatedPanelClip::FindTarget() { mPanel = GetComponent<engine::UIPanel>(); }

void AnimatedPanelClip::Apply() {
    auto* panel = mPanel.Get();
    if (!panel) return;
    engine::Vector4 region = panel->BaseClipRegion();
    region.z = clipX;
    panel->SetBaseClipRegion(region);
}
