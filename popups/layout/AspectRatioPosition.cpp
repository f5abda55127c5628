#include "popups/layout/AspectRatioPosition.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UITools.h"

const AspectRatioPosition::Position* AspectRatioPosition::Find(float screenAspect) {
    if (positionsByFactor.size() != positions.size()) {
        positionsByFactor.clear();
        // A later entry of the same ratio replaces an earlier one; a ratio without height has no shape.
        for (const Position& p : positions)
            if (p.AspectRatio.y > 0) positionsByFactor[p.Factor()] = p;
    }
    auto it = positionsByFactor.lower_bound(screenAspect);
    return it == positionsByFactor.end() ? nullptr : &it->second;
}

void AspectRatioPosition::Awake() {
    const engine::Vector2 screen = engine::UITools::ScreenSize();
    if (screen.y <= 0) return;
    if (const Position* p = Find(screen.x / screen.y)) {
        transform()->SetLocalPosition(p->LocalPosition);
        transform()->SetLocalScale(p->Scale);
    }
}
