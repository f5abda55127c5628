/*
 * Keeps the popups that share the screen in a vector, bottom first, and derives panel depths from
 * its length. Registering a popup puts it on top with the fade panel just beneath it.
 * Unregistering the top one moves the fade panel to the popup below, or hides it when none is
 * left. The vector holds plain pointers, so a popup has to unregister before it is destroyed.
 */
#include "popups/PopupsIntegrationManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/UIPanel.h"

PopupsIntegrationManager::PopupsIntegrationManager(engine::UIPanel* fadePanel, engine::UIButton*)
    : fadePanel_(fadePanel) {}

// Counts holes and the popup just pushed: one entry gives 1 * 20 + 10 = 30, two give 50. The fade
// panel for the second then sits at 49, above the first popup.
int PopupsIntegrationManager::GetDepth(const std::vector<IPopupCoexistenceManager*>& stack) {
    return static_cast<int>(stack.size()) * DEPTH_BETWEEN_POPUPS + MINIMUM_DEPTH;
}

int PopupsIntegrationManager::RegisterForShowing(IPopupCoexistenceManager* popup) {
    if (!IsPopupOnTop(popup)) PushPopupOnTop(popup);
    int depth = GetDepth(visiblePopups_);
    ShowFadePanel(depth);
    return depth;
}

void PopupsIntegrationManager::Unregister(IPopupCoexistenceManager* popup) {
    if (IsPopupOnTop(popup)) {
        RemoveFromStack(popup);
        ShowTopPopup();
    } else {
        RemovePopupFromStack(popup);
    }
}

IPopupCoexistenceManager* PopupsIntegrationManager::TopPopup() const {
    return visiblePopups_.empty() ? nullptr : visiblePopups_.back();
}

bool PopupsIntegrationManager::IsPopupOnTop(const IPopupCoexistenceManager* popup) const {
    return !visiblePopups_.empty() && visiblePopups_.back() == popup;
}

void PopupsIntegrationManager::PushPopupOnTop(IPopupCoexistenceManager* popup) {
    // Keeps a popup listed once. With A and B in the stack, registering A leaves a hole, B, A and
    // answers 3 * 20 + 10 = 70.
    RemovePopupFromStack(popup);
    visiblePopups_.push_back(popup);
}

// Holes keep the count, so the popups above keep their depths.
void PopupsIntegrationManager::RemovePopupFromStack(const IPopupCoexistenceManager* popup) {
    if (!popup) return;
    std::replace(visiblePopups_.begin(), visiblePopups_.end(), const_cast<IPopupCoexistenceManager*>(popup),
                 static_cast<IPopupCoexistenceManager*>(nullptr));
}

void PopupsIntegrationManager::RemoveFromStack(const IPopupCoexistenceManager* popup) {
    // Holes under the leaving popup go too: from A, hole, C, removing C leaves A. ShowTopPopup
    // relies on this, as it calls the last entry without a null check.
    while (!visiblePopups_.empty() && (visiblePopups_.back() == nullptr || visiblePopups_.back() == popup))
        visiblePopups_.pop_back();
}

void PopupsIntegrationManager::ShowTopPopup() {
    if (visiblePopups_.empty())
        HideFadePanel();
    else
        ShowFadePanel(visiblePopups_.back()->PopupDepth());
}

void PopupsIntegrationManager::ShowFadePanel(int popupDepth) {
    auto* panel = fadePanel_.Get();
    if (!panel) return;
    panel->gameObject()->SetActive(true);
    panel->SetDepth(popupDepth - 1);
}

void PopupsIntegrationManager::HideFadePanel() {
    if (auto* panel = fadePanel_.Get()) panel->gameObject()->SetActive(false);
}

void PopupsIntegrationManager::HideTopPopup() {
    IPopupCoexistenceManager* top = TopPopup();
    if (top && top->IsHiddenOnLosingFocus()) top->HidePopup();
}
