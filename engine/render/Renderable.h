#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class WorldPainter;

// A component a camera draws. Within one camera, renderables are drawn by sortingOrder (lowest first),
// then by world z (larger z is farther and drawn first), then in creation order.
class Renderable : public Component {
public:
    int sortingOrder = 0; ///< Higher draws on top; z only decides within the same order.

    virtual void draw(WorldPainter& painter) = 0;

    static void reflect(Fields<Renderable>& f) {
        f.field("sortingOrder", &Renderable::sortingOrder, "higher draws on top");
    }
};

} // namespace sd
