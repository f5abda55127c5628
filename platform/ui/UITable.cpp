/*
 * Lays items out in rows and columns sized by their content: the first pass measures the cells,
 * the second places them with a running x and y.
 */
#include "platform/ui/UITable.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/ui/UITools.h"

namespace engine {

void UITable::Arrange(const std::vector<Transform*>& list) {
    int n = static_cast<int>(list.size());
    if (n == 0) return;
    int cols = columns > 0 ? columns : n;
    // Rounds up, so 7 items in 3 columns take 3 rows.
    int rows = (n + cols - 1) / cols;
    std::vector<Bounds> cells;
    cells.reserve(n);
    for (Transform* t : list) cells.push_back(UITools::CalculateRelativeWidgetBounds(t, t));
    std::vector<float> colWidth(cols, 0), rowHeight(rows, 0);
    for (int i = 0; i < n; ++i) {
        colWidth[i % cols] = std::max(colWidth[i % cols], cells[i].size().x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], cells[i].size().y);
    }
    // Each cell's content goes with the top-left corner of its bounds on the cell's top-left corner.
    float y = 0;
    for (int r = 0; r < rows; ++r) {
        float x = 0;
        for (int c = 0; c < cols && r * cols + c < n; ++c) {
            int i = r * cols + c;
            const Bounds& b = cells[i];
            // `top` is the upper edge of the row's content; when rows grow upwards, the row's
            // height is added to reach it.
            float top = direction == Direction::Down ? -y - padding.y : y + padding.y + rowHeight[r];
            // Bounds from -50 to 50 at x 0 with padding 10 put the item at 60, so its left edge
            // lands on 10.
            list[i]->SetLocalPosition({x + padding.x - b.min().x, top - b.max().y, list[i]->LocalPosition().z});
            x += colWidth[c] + padding.x * 2;
        }
        y += rowHeight[r] + padding.y * 2;
    }
}

}  // namespace engine
