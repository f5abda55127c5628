/*
 * Gathers a transform's children in the chosen order and hands them to the subclass's Arrange. The
 * scroll view is restricted and the callback fired only after that, so both see the finished
 * layout.
 */
#include "platform/ui/UILayout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/UIScrollView.h"

namespace engine {

std::vector<Transform*> UILayout::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* c : transform()->Children())
        if (!hideInactive || c->gameObject()->ActiveSelf()) list.push_back(c);
    // Stable, so children with equal keys keep their sibling order.
    auto by = [&](auto less) { std::stable_sort(list.begin(), list.end(), less); };
    switch (sorting) {
        case Sorting::Alphabetic: by([](Transform* a, Transform* b) { return a->gameObject()->Name() < b->gameObject()->Name(); }); break;
        case Sorting::Horizontal: by([](Transform* a, Transform* b) { return a->LocalPosition().x < b->LocalPosition().x; }); break;
        case Sorting::Vertical: by([](Transform* a, Transform* b) { return a->LocalPosition().y > b->LocalPosition().y; }); break;
        case Sorting::Custom:
            if (onCustomSort) by(onCustomSort);
            break;
        case Sorting::None: break;
    }
    return list;
}

void UILayout::Reposition() {
    // Cleared before arranging, so a request made by Arrange or the callback survives to the next
    // update.
    repositionNow = false;
    Arrange(GetChildList());
    if (keepWithinPanel)
        if (auto* sv = GetComponentInParent<UIScrollView>()) sv->RestrictWithinBounds(true);
    if (onReposition) onReposition();
}

}  // namespace engine
