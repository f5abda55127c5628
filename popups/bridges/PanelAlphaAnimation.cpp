/*
 * Looks the panel up once in Awake and first writes alpha in LateUpdate, not on enabling.
 */
#include "popups/bridges/PanelAlphaAnimation.h"

#include "platform/engine/GameObject.h"

void PanelAlphaAnimation::Awake() { uiPanel = GetComponent<engine::UIPanel>(); }

void PanelAlphaAnimation::LateUpdate() {
    if (auto* target = uiPanel.Get()) target->SetAlpha(alpha);
}
