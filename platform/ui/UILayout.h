#pragma once
// What grids and tables share: which children they lay out and in what order, when they do it,
// and what follows a layout (keeping the content inside its scroll view, the callback).
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace engine {

class UILayout : public Behaviour {
public:
    enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };

    Sorting sorting = Sorting::None;
    bool hideInactive = true;  // inactive children take no place
    bool keepWithinPanel = false;
    std::function<void()> onReposition;
    std::function<bool(Transform* a, Transform* b)> onCustomSort;
    // Lays out at the next update.
    bool repositionNow = false;

    // The children in layout order: their order under the object unless sorted.
    std::vector<Transform*> GetChildList() const;
    void Reposition();

protected:
    void Start() override { Reposition(); }
    void Update() override {
        if (repositionNow) Reposition();
    }
    virtual void Arrange(const std::vector<Transform*>& children) = 0;
};

}  // namespace engine
