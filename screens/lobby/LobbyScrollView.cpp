/*
 * Turns an item index into an x offset for the clip panel and lets a spring carry the panel there,
 * keeping its y and z.
 */
#include "screens/lobby/LobbyScrollView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/tweens/SpringPanel.h"
#include "platform/ui/UIPanel.h"

void LobbyScrollView::SetActiveItem(int index) {
    float x = startOffset;
    if (index > 1) {
        // The last two items stop the list where the final screen is full.
        int k = (itemsCount == index + 1 || itemsCount == index + 2) ? itemsCount - 3 : index - 1;
        // With 10 items, index 5 gives k = 4, while 8 and 9 both give 7.
        x = startOffset - itemSize * static_cast<float>(k);
    }
    SetPosition(x);
}

void LobbyScrollView::SetPosition(float x) {
    auto* panel = clipPanel.Get();
    if (!panel) return;
    engine::Vector3 at = panel->transform()->LocalPosition();
    engine::SpringPanel::Begin(panel->gameObject(), {x, at.y, at.z}, 100);
}
