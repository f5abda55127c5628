#pragma once
// Lays its children out in cells of a fixed size, row by row (Horizontal) or column by column
// (Vertical), `maxPerLine` to a line (0: one line). Children keep their z.
#include "platform/ui/UILayout.h"
#include "platform/ui/UIWidget.h"

namespace engine {

class UIGrid : public UILayout {
public:
    enum class Arrangement { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    // Where the block of cells sits relative to the grid's origin (TopLeft: cells grow right and down).
    UIPivot pivot = UIPivot::TopLeft;
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;

protected:
    void Arrange(const std::vector<Transform*>& children) override;
};

}  // namespace engine
