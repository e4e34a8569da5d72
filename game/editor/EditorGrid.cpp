/*
 * Builds the grid as child sprites of this object when it awakes, one for each vertical and
 * horizontal line. Later changes to the fields do not reach lines already made.
 */
#include "game/editor/EditorGrid.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace sd {

SD_COMPONENT(EditorGrid);

void EditorGrid::reflect(Fields<EditorGrid>& f) {
    f.field("spacing", &EditorGrid::spacing, "world units between lines")
        .field("majorEvery", &EditorGrid::majorEvery, "every n-th line is stronger")
        .field("halfExtent", &EditorGrid::halfExtent, "half the area covered, world units")
        .field("lineWidth", &EditorGrid::lineWidth, "world units")
        .field("minorColor", &EditorGrid::minorColor)
        .field("majorColor", &EditorGrid::majorColor)
        .field("sortingOrder", &EditorGrid::sortingOrder);
}

void EditorGrid::awake() {
    // The negated test also turns away a NaN spacing, along with zero and negative ones.
    if (!(spacing > 0)) return;
    auto line = [this](Vector3 at, Vector2 size, bool major) {
        GameObject& object = GameObject::create("GridLine", &transform());
        object.transform().setLocalPosition(at);
        auto& sprite = object.addComponent<SpriteRenderer>();
        sprite.setSize(size);
        sprite.setColor(major ? majorColor : minorColor);
        sprite.setSortingOrder(sortingOrder);
    };
    // Counts the lines that fit in each half: 200 / 2.5 gives 80, so i runs from -80 to 80 and
    // makes 161 vertical lines.
    int columns = int(std::floor(halfExtent.x / spacing));
    int rows = int(std::floor(halfExtent.y / spacing));
    for (int i = -columns; i <= columns; ++i)
        line({float(i) * spacing, 0, 0}, {lineWidth, 2 * halfExtent.y},
             majorEvery > 0 && i % majorEvery == 0);
    // A majorEvery of 0 or less makes all lines minor and avoids a remainder by zero.
    for (int j = -rows; j <= rows; ++j)
        line({0, float(j) * spacing, 0}, {2 * halfExtent.x, lineWidth},
             majorEvery > 0 && j % majorEvery == 0);
}

} // namespace sd
