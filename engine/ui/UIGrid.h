#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

enum class GridArrangement { Horizontal, Vertical };
SD_ENUM_NAMES(GridArrangement, Horizontal, Vertical)

// Lays out the active children of its object in cells. Horizontal fills a row of maxPerLine cells, then the
// next row below; Vertical fills a column downwards, then the next column to the right (maxPerLine 0 = one
// line). Each child is centred in its cell; `pivot` says which point of the whole block sits at this
// object's origin ((0, 0) its top left, (0.5, 0.5) its centre). Lays out once when it starts and again on
// every reposition().
class UIGrid : public Component {
public:
    GridArrangement arrangement = GridArrangement::Horizontal;
    float cellWidth = 200;  ///< Canvas pixels.
    float cellHeight = 200; ///< Canvas pixels.
    int maxPerLine = 0;     ///< Cells per row (or column); 0 puts every child on one line.
    bool sortByName = false;
    Vector2 pivot{0, 0}; ///< Fraction of the laid-out block, (0, 0) top left.

    void reposition();

    void start() override { reposition(); }

    static void reflect(Fields<UIGrid>& f);
};

} // namespace sd
