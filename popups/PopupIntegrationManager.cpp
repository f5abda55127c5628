/*
 * Keeps a popup's panels at the depth its stack assigns. PrepareForShowing registers and raises
 * them, and FinishHidding lowers them and unregisters. StartShowing and StartHidding turn the
 * cameras off and on for full-screen popups and need no stack. The panels are gathered once, in
 * the constructor, so panels added later are not moved.
 */
#include "popups/PopupIntegrationManager.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "popups/PopupsIntegrationManager.h"
#include "popups/PopupsManager.h"

PopupIntegrationManager::PopupIntegrationManager(std::shared_ptr<PopupsIntegrationManager> stack,
                                                 Tollgrove::Popups::IPopup* popup, const PopupSettings* settings)
    : popup_(popup), stack_(std::move(stack)), settings_(settings) {
    engine::Transform* t = popup ? popup->GetTransform() : nullptr;
    if (t) panels_ = GetPanels(t->gameObject());
}

PopupIntegrationManager::~PopupIntegrationManager() {
    if (stack_) stack_->Unregister(this);
}

std::vector<engine::Ref<engine::UIPanel>> PopupIntegrationManager::GetPanels(const engine::GameObject* root) {
    std::vector<engine::Ref<engine::UIPanel>> out;
    if (!root) return out;
    for (engine::UIPanel* panel : root->GetComponentsInChildren<engine::UIPanel>(true)) out.emplace_back(panel);
    return out;
}

// A popup without settings counts as hidden on losing focus.
bool PopupIntegrationManager::IsHiddenOnLosingFocus() const { return !settings_ || settings_->canBeHidedByFadePanel; }

void PopupIntegrationManager::HidePopup() {
    if (popup_) popup_->Hide();
}

void PopupIntegrationManager::PrepareForShowing() {
    if (stack_) AddDepthToPanels(stack_->RegisterForShowing(this));
}

void PopupIntegrationManager::StartShowing() {
    if (IsFullScreen()) EnableCameras(false);
}

void PopupIntegrationManager::StartHidding() {
    if (IsFullScreen()) EnableCameras(true);
}

void PopupIntegrationManager::FinishHidding() {
    if (!stack_) return;
    RemoveDepthFromPanels(popupDepth_);
    stack_->Unregister(this);
}

// A popup registered again while its depth is on the panels trades the old depth for the new one,
// so its panels never drift upwards.
void PopupIntegrationManager::AddDepthToPanels(int depth) {
    // For a panel at 100 with old depth 20 and new depth 50, the steps are 120, 100, 150; without
    // this line it would end at 170.
    if (depthApplied_) RemoveDepthFromPanels(popupDepth_);
    // Kept because the later removal must subtract the same number.
    popupDepth_ = depth;
    depthApplied_ = true;
    for (auto& panel : panels_)
        if (auto* p = panel.Get()) p->AddDepth(depth);
}

void PopupIntegrationManager::RemoveDepthFromPanels(int depth) {
    depthApplied_ = false;
    for (auto& panel : panels_)
        if (auto* p = panel.Get()) p->AddDepth(-depth);
}

void PopupIntegrationManager::EnableCameras(bool isEnabled) {
    // Without a manager instance the cameras stay as they are.
    if (auto* manager = PopupsManager::Instance()) manager->EnableCameras(isEnabled);
}
