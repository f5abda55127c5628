#pragma once
// A popup's adapter to its coexistence stack: raises the popup's panels over the popups shown
// before it, lowers them again when it has hidden, and switches the scene cameras for full-screen
// popups. Without a stack only the camera switching applies.
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "popups/IPopup.h"
#include "popups/IPopupCoexistenceManager.h"
#include "popups/PopupSettings.h"

namespace engine {
class UIPanel;
class GameObject;
}  // namespace engine
class PopupsIntegrationManager;

class PopupIntegrationManager : public IPopupCoexistenceManager {
public:
    // `stack` and `settings` may be none; `settings` must outlive the adapter (the popup's own).
    // An adapter that goes away while registered leaves its stack.
    PopupIntegrationManager(std::shared_ptr<PopupsIntegrationManager> stack, Tollgrove::Popups::IPopup* popup,
                            const PopupSettings* settings);
    ~PopupIntegrationManager() override;

    int PopupDepth() const override { return popupDepth_; }
    bool IsHiddenOnLosingFocus() const override;
    void HidePopup() override;

    void PrepareForShowing();
    void StartShowing();
    void StartHidding();
    void FinishHidding();

    // Every panel on the object and below, inactive ones included.
    static std::vector<engine::Ref<engine::UIPanel>> GetPanels(const engine::GameObject* root);

private:
    bool IsFullScreen() const { return settings_ && settings_->fullScreen; }
    void AddDepthToPanels(int depth);
    void RemoveDepthFromPanels(int depth);
    static void EnableCameras(bool isEnabled);

    Tollgrove::Popups::IPopup* popup_;
    std::vector<engine::Ref<engine::UIPanel>> panels_;
    std::shared_ptr<PopupsIntegrationManager> stack_;
    const PopupSettings* settings_;
    int popupDepth_ = 0;
    bool depthApplied_ = false;
};
