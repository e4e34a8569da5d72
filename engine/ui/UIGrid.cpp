/*
 * Places an object's active children on a grid by writing their local positions. Each reposition
 * gathers the cells afresh, sorts them if asked, sizes the block and centres each child in its
 * slot, so a child hidden or added later changes the layout only at the next call.
 */
#include "engine/ui/UIGrid.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(UIGrid);

void UIGrid::reflect(Fields<UIGrid>& f) {
    f.field("arrangement", &UIGrid::arrangement, "0 rows first, 1 columns first");
    f.field("cellWidth", &UIGrid::cellWidth, "canvas pixels");
    f.field("cellHeight", &UIGrid::cellHeight, "canvas pixels");
    f.field("maxPerLine", &UIGrid::maxPerLine, "cells per line, 0 for one line");
    f.field("sortByName", &UIGrid::sortByName, "order children by name");
    f.field("pivot", &UIGrid::pivot, "point of the block at the origin, (0, 0) top left");
}

void UIGrid::reposition() {
    std::vector<Transform*> cells;
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf() && !child->gameObject().isDestroying()) cells.push_back(child);
    // A stable sort keeps children with equal names in their existing order.
    if (sortByName)
        std::stable_sort(cells.begin(), cells.end(), [](Transform* a, Transform* b) {
            return a->gameObject().name() < b->gameObject().name();
        });
    // Without this return perLine would be 0 and the division below would be undefined.
    if (cells.empty()) return;

    int count = int(cells.size());
    int perLine = maxPerLine > 0 ? std::min(maxPerLine, count) : count;
    // Rounds up so that a part-filled line counts: 7 children at 3 per line give 9 / 3 = 3 lines.
    int lines = (count + perLine - 1) / perLine;
    bool rows = arrangement == GridArrangement::Horizontal;
    int columns = rows ? perLine : lines;
    int rowCount = rows ? lines : perLine;
    Vector2 origin{pivot.x * float(columns) * cellWidth, pivot.y * float(rowCount) * cellHeight};

    for (int i = 0; i < count; ++i) {
        int along = i % perLine, line = i / perLine;
        int column = rows ? along : line, row = rows ? line : along;
        Transform& cell = *cells[std::size_t(i)];
        float x = (float(column) + 0.5f) * cellWidth - origin.x;
        // Rows go down while y goes up: with cells 200 high and pivot 0, the first two rows sit at
        // -100 and -300.
        float y = -(float(row) + 0.5f) * cellHeight + origin.y;
        cell.setLocalPosition({x, y, cell.localPosition().z});
    }
}

} // namespace sd
