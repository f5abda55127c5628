/*
 * Sizes the panel's clip region once at start, from the screen size converted to UI units.
 */
#include "popups/layout/FillPanelClip.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITools.h"

using namespace engine;

void FillPanelClip::Start() {
    const UIRoot* root = UIRoot::Find(transform());
    // Without a root, one pixel counts as one unit.
    const float adjustment = root ? root->GetPixelSizeAdjustment(Screen::Height()) : 1.0f;
    float width = static_cast<float>(Screen::Width()) * adjustment;
    const float height = static_cast<float>(Screen::Height()) * adjustment;
    if (const Transform* useful = usefulContent.Get()) {
        const float all = UITools::CalculateRelativeWidgetBounds(transform(), transform()).size().x;
        // Adds the overhang: for a width of 1000, with all widgets 1200 wide and the useful ones
        // 900, the region becomes 1300 wide.
        width += all - UITools::CalculateRelativeWidgetBounds(transform(), useful).size().x;
    }
    if (auto* panel = GetComponent<UIPanel>()) panel->SetBaseClipRegion({0, 0, width, height});
}
