#pragma once
// A stack of popups that stay on screen together. Each popup that registers gets a panel depth
// that grows with the stack, so later popups draw over earlier ones; a popup that leaves from
// below the top leaves a hole, so the others keep their depths.
#include <vector>

#include "platform/engine/Object.h"
#include "popups/IPopupCoexistenceManager.h"

namespace engine {
class UIPanel;
class UIButton;
}  // namespace engine

class PopupsIntegrationManager {
public:
    static constexpr int DEPTH_BETWEEN_POPUPS = 20;
    static constexpr int MINIMUM_DEPTH = 10;

    // The fade panel may be none; the button is accepted and not bound.
    PopupsIntegrationManager(engine::UIPanel* fadePanel, engine::UIButton* fadePanelButton);

    // Pushes the popup on top (unless it is there already) and answers its depth.
    int RegisterForShowing(IPopupCoexistenceManager* popup);
    void Unregister(IPopupCoexistenceManager* popup);
    // The top entry, or none (also when the top is a hole).
    IPopupCoexistenceManager* TopPopup() const;
    // Entries bottom first, holes as none.
    const std::vector<IPopupCoexistenceManager*>& Entries() const { return visiblePopups_; }

    // A click on the fade panel: hides the top popup when it allows it.
    void FadePanelButton_Click() { HideTopPopup(); }

private:
    static int GetDepth(const std::vector<IPopupCoexistenceManager*>& stack);
    bool IsPopupOnTop(const IPopupCoexistenceManager* popup) const;
    void PushPopupOnTop(IPopupCoexistenceManager* popup);
    void RemovePopupFromStack(const IPopupCoexistenceManager* popup);
    void RemoveFromStack(const IPopupCoexistenceManager* popup);
    void ShowTopPopup();
    void ShowFadePanel(int popupDepth);
    void HideFadePanel();
    void HideTopPopup();

    engine::Ref<engine::UIPanel> fadePanel_;
    std::vector<IPopupCoexistenceManager*> visiblePopups_;  // bottom first; none marks a hole
};
