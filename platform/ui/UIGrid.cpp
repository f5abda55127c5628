/*
 * Places child i by the remainder and quotient of i and the line length, then shifts the whole
 * block so that the pivot falls on the grid's origin.
 */
#include "platform/ui/UIGrid.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace engine {

void UIGrid::Arrange(const std::vector<Transform*>& list) {
    int n = static_cast<int>(list.size());
    if (n == 0) return;
    int perLine = maxPerLine > 0 ? maxPerLine : n;
    // Rounds up: 7 children at 3 per line take 3 lines.
    int lines = (n + perLine - 1) / perLine;
    int across = std::min(n, perLine);
    bool rows = arrangement == Arrangement::Horizontal;
    // Extent of the cell origins; the pivot picks which point of it lands on the grid's origin.
    float spanX = (rows ? across - 1 : lines - 1) * cellWidth;
    float spanY = (rows ? lines - 1 : across - 1) * cellHeight;
    Vector2 po = UIWidget::PivotOffset(pivot);
    // Three columns of 200 span 400; a pivot offset of 0.5 shifts them by 200, to -200, 0 and 200.
    float shiftX = po.x * spanX, shiftY = (po.y - 1.0f) * spanY;
    for (int i = 0; i < n; ++i) {
        int along = i % perLine, line = i / perLine;
        float x = (rows ? along : line) * cellWidth;
        float y = -(rows ? line : along) * cellHeight;
        list[i]->SetLocalPosition({x - shiftX, y - shiftY, list[i]->LocalPosition().z});
    }
}

}  // namespace engine
