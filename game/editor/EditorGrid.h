#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// A light grid over the editor's world, drawn once as thin lines behind the objects.
class EditorGrid : public Component {
public:
    /// Distance between lines, world units; every `majorEvery`-th line is stronger.
    float spacing = 2.5f;
    int majorEvery = 4;
    /// Half the width and height covered, world units, around this object.
    Vector2 halfExtent{200, 100};
    float lineWidth = 0.08f;
    Color minorColor = Color::hex(0xFFFFFF, 0.12f);
    Color majorColor = Color::hex(0xFFFFFF, 0.25f);
    int sortingOrder = -5;

    static void reflect(Fields<EditorGrid>& f);

    void awake() override;
};

} // namespace sd
